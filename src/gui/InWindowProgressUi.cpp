#include "gui/InWindowProgressUi.h"

#include <QApplication>

namespace tessera::gui {

Answer InWindowProgressUi::MsgBox(const std::string& text, Buttons buttons, Icon icon,
                                  const std::string& title) {
    return inner_.MsgBox(text, buttons, icon, title);
}

std::optional<std::string> InWindowProgressUi::InputBox(const std::string& prompt,
                                                        const std::string& title,
                                                        const std::string& defaultText) {
    return inner_.InputBox(prompt, title, defaultText);
}

std::optional<std::filesystem::path> InWindowProgressUi::ChooseFile(const std::string& title,
                                                                    const std::string& filter,
                                                                    bool forSaving) {
    return inner_.ChooseFile(title, filter, forSaving);
}

std::optional<std::filesystem::path> InWindowProgressUi::ChooseFolder(const std::string& title) {
    return inner_.ChooseFolder(title);
}

void InWindowProgressUi::Progress(const std::string& text, double fraction) {
    show_(text, fraction);
    // The run stays on this thread: let the window repaint and its Cancel be clicked.
    QApplication::processEvents();
}

bool InWindowProgressUi::ShowDocument(const std::filesystem::path& document) {
    return inner_.ShowDocument(document);
}

}  // namespace tessera::gui
