#include "core/util/RevisionInfo.h"

#include "BuildRecord.h"
#include "core/util/Strings.h"

namespace veyra {

std::string RevisionInfo::revision()
{
    return REPO_REVISION;
}

std::string RevisionInfo::date()
{
    return REPO_DATE;
}

std::string RevisionInfo::url()
{
    return REPO_URL;
}

std::string RevisionInfo::hash()
{
    return REPO_HASH;
}

std::string RevisionInfo::tag()
{
    return REPO_TAG;
}

std::string RevisionInfo::commits()
{
    return REPO_COMMITS;
}

std::string RevisionInfo::branch()
{
    return REPO_BRANCH;
}

std::string RevisionInfo::aev()
{
    return derive_aev(revision());
}

std::string RevisionInfo::derive_aev(std::string_view revision)
{
    const auto parts = tokenize(revision, ".");
    const bool isRelease = revision.starts_with('V') && !revision.ends_with('M') && !contains(revision, "-");
    if (!isRelease || parts.size() != 3)
        return "/////";
    const auto padded = [](const std::string& part) { return part.size() < 2 ? '0' + part : part; };
    const std::string code = parts[0].substr(1) + padded(parts[1]) + padded(parts[2]);
    return code.size() == 5 ? code : "/////";
}

} // namespace veyra
