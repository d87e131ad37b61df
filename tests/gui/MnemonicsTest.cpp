/*
 * Checks that no Alt letter is claimed twice among the things a window shows. MnemonicOf finds the
 * letter after the first single ampersand, skipping "&&" pairs, which stand for a literal
 * ampersand. ShownMnemonics collects that letter from visible buttons, from visible labels that
 * have a buddy, from every tab text and from each menu bar's top menus, keyed by the lower-cased
 * letter. The tests run it over each almanac page, three list windows and the main window.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>
#include <map>

#include "GuiFixture.h"
#include "app/FacilitySession.h"
#include "gui/frmAccessRights.h"
#include "gui/frmAlmanac.h"
#include "gui/frmDoors.h"
#include "gui/frmMain.h"
#include "gui/frmPeople.h"

namespace tessera {
namespace {

// The letter after a lone "&", lower-cased; none for a text without one.
QChar MnemonicOf(const QString& text) {
    // Stopping at i + 1 < size means a trailing "&" claims nothing. For example, "Save &&Close"
    // skips the pair and returns none, while "&Save" returns 's'.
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
        // A null letter means the text has no mnemonic, so it is not counted.
        if (const QChar letter = MnemonicOf(text); !letter.isNull()) claimed[letter] << text;
    };
    for (auto* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window)) claim(button->text());
    for (auto* label : window.findChildren<QLabel*>())
        if (label->buddy() && label->isVisibleTo(&window)) claim(label->text());
    for (auto* tabs : window.findChildren<QTabWidget*>())
        for (int tab = 0; tab < tabs->count(); ++tab) claim(tabs->tabText(tab));
    for (auto* bar : window.findChildren<QMenuBar*>())
        for (const QAction* menu : bar->actions()) claim(menu->text());
    return claimed;
}

class MnemonicsTest : public test::GuiFixture {};

TEST_F(MnemonicsTest, NoLetterIsTakenTwiceOnAnAlmanacPage) {
    OpenFacility();
    gui::frmAlmanac almanac(facility, connection, ui);
    almanac.show();
    auto* tabs = almanac.findChild<QTabWidget*>();
    for (int page = 0; page < tabs->count(); ++page) {
        // Making each page current lets its own visible controls be checked alongside the tab
        // texts.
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
    // Each window is checked on its own, so the same letter may appear in different windows.
    for (QDialog* window : std::initializer_list<QDialog*>{&people, &doors, &rights}) {
        window->show();
        for (const auto& [letter, texts] : ShownMnemonics(*window))
            EXPECT_EQ(texts.size(), 1) << window->objectName().toStdString() << ": "
                                       << texts.join(", ").toStdString();
    }
}

// The large buttons' letters and the menu bar's share the main window.
TEST_F(MnemonicsTest, NoLetterIsTakenTwiceInTheMainWindow) {
    FacilitySession session(facility, ui);
    // The main window is built over a session with a created facility, which is the state in which
    // thirteen letters are counted.
    ASSERT_TRUE(session.Files().CreateFacility("Site"));
    gui::frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    main.show();
    const auto claimed = ShownMnemonics(main);
    EXPECT_EQ(claimed.size(), 13u);  // six large buttons, seven menus
    for (const auto& [letter, texts] : claimed)
        EXPECT_EQ(texts.size(), 1) << texts.join(", ").toStdString();
}

}  // namespace
}  // namespace tessera
