# Sets REPO_DATE, REPO_HASH and REPO_BRANCH from git; they stay empty in a tree without it.
find_package(Git QUIET)

function(_veyra_git result)
    set(output "")
    if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
        execute_process(COMMAND ${GIT_EXECUTABLE} ${ARGN}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    set(${result} "${output}" PARENT_SCOPE)
endfunction()

_veyra_git(REPO_DATE log -1 --format=%cd --date=default)
_veyra_git(REPO_HASH log -1 --format=%H)
_veyra_git(REPO_BRANCH branch --show-current)

# Products carry the hash, so a new commit must renew it.
_veyra_git(headLog rev-parse --path-format=absolute --git-path logs/HEAD)
if(EXISTS "${headLog}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headLog})
endif()
