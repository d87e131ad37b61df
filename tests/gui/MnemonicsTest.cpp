#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>
#include <map>

#include "GuiFixture.h"
#include "gui/frmAccessRights.h"
#include "gui/frmAlmanac.h"
#include "gui/frmDoors.h"
#include "gui/frmPeople.h"

namespace tessera {
namespace {

// The letter after a lone "&", lower-cased; none for a text without one.
QChar MnemonicOf(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Each letter Alt takes on what the window shows, with the texts that claim it.
std::map<QChar, QStringList> ShownMnemonics(QWidget& window) {
    std::map<QChar, QStringList> claimed;
    const auto claim = [&](const QString& text) {
        if (const QChar letter = MnemonicOf(text); !letter.isNull()) claimed[letter] << text;
    };
    for (auto* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window)) claim(button->text());
    for (auto* label : window.findChildren<QLabel*>())
        if (label->buddy() && label->isVisibleTo(&window)) claim(label->text());
    for (auto* tabs : window.findChildren<QTabWidget*>())
        for (int tab = 0; tab < tabs->count(); ++tab) claim(tabs->tabText(tab));
    return claimed;
}

class MnemonicsTest : public test::GuiFixture {};

TEST_F(MnemonicsTest, NoLetterIsTakenTwiceOnAnAlmanacPage) {
    OpenFacility();
    gui::frmAlmanac almanac(facility, connection, ui);
    almanac.show();
    auto* tabs = almanac.findChild<QTabWidget*>();
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        for (const auto& [letter, texts] : ShownMnemonics(almanac))
            EXPECT_EQ(texts.size(), 1) << tabs->tabText(page).toStdString() << ": "
                                       << texts.join(", ").toStdString();
    }
}

TEST_F(MnemonicsTest, NoLetterIsTakenTwiceInAListWindow) {
    OpenFacility();
    gui::frmPeople people(facility, connection, ui);
    gui::frmDoors doors(facility, connection, ui);
    gui::frmAccessRights rights(facility, connection, ui);
    for (QDialog* window : std::initializer_list<QDialog*>{&people, &doors, &rights}) {
        window->show();
        for (const auto& [letter, texts] : ShownMnemonics(*window))
            EXPECT_EQ(texts.size(), 1) << window->objectName().toStdString() << ": "
                                       << texts.join(", ").toStdString();
    }
}

}  // namespace
}  // namespace tessera
