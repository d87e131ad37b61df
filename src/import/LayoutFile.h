#pragma once
// The saved import layouts: one layout line each in the layout file (ImportTemplates.txt).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "import/ImportLayout.h"

namespace tessera {

class Ui;

// Every line of the file that is a layout; none when there is no file yet.
std::vector<ImportLayout> ReadLayouts(const std::filesystem::path& file);
std::optional<ImportLayout> FindLayout(const std::filesystem::path& file, const std::string& name);

// "&Save Layout": at least one column, then the name is asked and the layout saved. The name
// it was saved under, or nullopt when nothing was saved.
std::optional<std::string> SaveLayout(Ui& ui, const std::filesystem::path& file,
                                      ImportLayout layout);
// Saves under the layout's own name: appended, or replacing the layout of that name after the
// person agrees; otherwise another name is asked. False when nothing was saved.
bool SaveNamedLayout(Ui& ui, const std::filesystem::path& file, ImportLayout layout);
// "&Delete Layout", after the person agrees. False when nothing was deleted.
bool DeleteLayout(Ui& ui, const std::filesystem::path& file, const std::string& name);

}  // namespace tessera
