#pragma once

#include <string>
#include <string_view>
#include <vector>

// What every program says when the memory runs out while it processes an input.
namespace veyra {

inline constexpr std::string_view outOfMemory = "the input needs more memory than there is to process it";

/// "; the a, b and c products are not written", or nothing when there are none.
[[nodiscard]] std::string unwrittenProducts(std::vector<std::string> names);

/// `outOfMemory` with the products that it cost, for the start of a sentence.
[[nodiscard]] std::string outOfMemorySentence(const std::vector<std::string>& unwritten);

/// From now on an allocation that fails gives up the memory kept aside by `renewMemoryAside` before it throws
/// std::bad_alloc: the exception itself, and the words that the program finds for it, need memory too. With
/// none kept aside, as before `main` can catch, there is none to throw with: the program removes the files
/// that it has yet to finish, writes `lastWords` to standard error and ends with status 1. Called before the
/// program's other static objects are made; `lastWords` must live as long as the program.
void keepMemoryAside(std::string_view lastWords);
/// Keeps the memory aside: first in `main`, and again once a failure has been told and the memory that was
/// in use is free.
void renewMemoryAside();

/// Throws std::bad_alloc unless so many bytes can be had at once. For a library that does not survive
/// every allocation that fails, before it is given work that needs about that much.
void requireMemory(std::size_t bytes);

} // namespace veyra
