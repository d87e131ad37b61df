#pragma once
// Starting another program without a shell: the arguments are passed as they are.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

// Runs the program in the folder and waits for it. nullopt when no process could be made;
// otherwise its exit status (or 128 + signal).
std::optional<int> RunAndWait(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments,
                              const std::filesystem::path& workingFolder);

}  // namespace tessera
