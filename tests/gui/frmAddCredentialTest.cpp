/*
 * Runs AddCredential for a saved person and answers each modal dialog it opens: the type chooser,
 * the stock list and the credential value dialog. ChooseType nests OnNextModal handlers so the
 * value dialog's handler is armed before the chooser is accepted. Each handler ends by pressing OK
 * or rejecting. iButton reads go through a shell script set as the transfer tool, and Tarnex reads
 * go through a simulated key reader on a pseudo terminal. Outcomes are checked in the Credential
 * table and in the messages and texts the scripted UI collected.
 */
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "GuiFixture.h"
#include "catalog/CredentialTypes.h"
#include "gui/frmAddCredential.h"
#include "gui/frmChooseFromList.h"
#include "gui/frmCredentialValue.h"
#include "model/Person.h"
#include "sim/KeyReaderUnit.h"
#include "sim/ServedReaderLine.h"
#include "store/CredentialStore.h"
#include "store/PeopleStore.h"

namespace tessera {
namespace {

using gui::AddCredential;
using gui::frmChooseFromList;
using gui::frmCredentialValue;

class frmAddCredentialTest : public test::GuiFixture {
protected:
    frmAddCredentialTest() {
        OpenFacility();
        person.LastName = "Doe";
        person.FirstName = "Jane";
        // Saving first gives the person an ID for the new credentials and for Held to match.
        EXPECT_EQ(person.Save(), kSuccess);
    }

    std::int32_t SaveCredential(std::int32_t owner, std::int32_t type, const std::string& value) {
        CredentialRecord credential;
        credential.OwnerId = owner;
        credential.cType = type;
        credential.cFunction = 1;
        credential.Value = value;
        EXPECT_EQ(CredentialStore(connection).SaveCredential(credential), kSuccess);
        return credential.ID;
    }
    std::int32_t OtherPerson() {
        PersonRecord other;
        other.LastName = "Roe";
        other.FirstName = "Rick";
        EXPECT_EQ(PeopleStore(connection).SavePerson(other), kSuccess);
        return other.ID;
    }

    // Chooses the type, then runs details on the type's dialog; OK is pressed there first.
    void ChooseType(const QString& type, std::function<void(frmCredentialValue&)> details) {
        OnNextModal<frmChooseFromList>([type, details](frmChooseFromList& chooser) {
            auto* types = chooser.findChild<QListWidget*>("lstType");
            // value(0) is a null item when the type is not listed, which leaves no current item.
            types->setCurrentItem(types->findItems(type, Qt::MatchExactly).value(0));
            // Armed before accept, so it is already waiting when the value dialog opens after the
            // chooser closes.
            OnNextModal<frmCredentialValue>(details);
            chooser.accept();
        });
    }
    static void Type(frmCredentialValue& dialog, const QString& value) {
        dialog.findChild<QLineEdit*>("txtValue")->setText(value);
    }
    static void PressOk(frmCredentialValue& dialog) {
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    }
    bool Add() { return AddCredential(connection, ui, person, nullptr); }
    std::int64_t Held(const std::string& value) {
        // Counts only this person's credentials with the value, so a credential held by someone
        // else counts 0.
        return Count("SELECT COUNT(*) FROM Credential WHERE CredValue = '" + value +
                     "' AND CredOwnersUID = " + std::to_string(person.ID));
    }

    clsPerson person{connection};
};

TEST_F(frmAddCredentialTest, ClashingPinIsRefusedAndTheDialogKeepsIt) {
    // The typed 94821 differs from the held 4821, yet it is refused as a conflict, and the dialog
    // stays open keeping the typed text.
    SaveCredential(OtherPerson(), kCredPIN, "4821");
    QString kept;
    ChooseType("PIN", [&kept](frmCredentialValue& dialog) {
        Type(dialog, "94821");
        PressOk(dialog);
        // Records the text only if OK left the dialog visible, so an empty result means it closed.
        kept = dialog.isVisible() ? dialog.findChild<QLineEdit*>("txtValue")->text() : "";
    });
    EXPECT_FALSE(Add());
    EXPECT_EQ(kept, "94821");
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{
                  "Duplicate Value Found",
                  "PIN conflicts with an existing PIN, please change PIN value or cancel."}));
}

TEST_F(frmAddCredentialTest, CardHeldByAnotherPersonNamesTheOwner) {
    SaveCredential(OtherPerson(), kCredCard, "0000000400000001");
    ChooseType("Card", [](frmCredentialValue& dialog) {
        // Read is disabled for cards, so the value must be typed.
        EXPECT_FALSE(dialog.findChild<QPushButton*>("cmdRead")->isEnabled());
        Type(dialog, "0000000400000001");
        PressOk(dialog);
    });
    EXPECT_FALSE(Add());
    EXPECT_EQ(ui.shown().back(), (ScriptedUi::Shown{"Duplicate Value Found",
                                                    "Existing User(s) with this Credential: Roe, "
                                                    "Rick\nCredential cannot be added"}));
}

// The transfer tool sends the programmer drive away; with an answer it brings it back soon.
void ProgrammerTool(clsFacility& facility, const test::TestRoot& root, const std::string& back) {
    // The script takes its first argument, drops a leading /sp, renames that folder by adding
    // .away, then runs back. With an empty back the folder stays renamed and no answer comes.
    std::filesystem::create_directory(root.path() / "QUIP");
    facility.ProgrammerPath = (root.path() / "QUIP").string();
    facility.TransferTool =
        root.Write("tool.sh", "#!/bin/sh\nd=${1#/sp}\nmv \"$d\" \"$d.away\"\n" + back + "\n")
            .string();
    // owner_all includes the execute bit, which the script needs to be run as the tool.
    std::filesystem::permissions(facility.TransferTool, std::filesystem::perms::owner_all);
}

TEST_F(frmAddCredentialTest, ReadTakesTheIButtonFromTheProgrammer) {
    // In the background, after 0.2 seconds, this writes put12377.btn holding the contents of
    // get12345.btn followed by the value, then moves the folder back; that is the answer Read
    // waits for.
    ProgrammerTool(facility, root,
                   "(sleep 0.2; printf '%s0A00000000000101' \"$(cat \"$d.away/get12345.btn\")\" "
                   "> \"$d.away/put12377.btn\"; mv \"$d.away\" \"$d\") &");
    ChooseType("iButton", [](frmCredentialValue& dialog) {
        auto* read = dialog.findChild<QPushButton*>("cmdRead");
        ASSERT_TRUE(read->isEnabled());
        QTest::mouseClick(read, Qt::LeftButton);
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtValue")->text(), "0A00000000000101");
        // After a read completes, the button's caption returns from Cancel to &Read.
        EXPECT_EQ(read->text(), "&Read");
        PressOk(dialog);
    });
    EXPECT_TRUE(Add());
    EXPECT_EQ(Held("0A00000000000101"), 1);
    // The texts are the touch prompt and then the success note, in that order.
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Touch iButton", "iButton Successfully read"}));
}

TEST_F(frmAddCredentialTest, ReadTurnsIntoCancelWhileWaiting) {
    ProgrammerTool(facility, root, "");
    ChooseType("iButton", [](frmCredentialValue& dialog) {
        auto* read = dialog.findChild<QPushButton*>("cmdRead");
        auto* value = dialog.findChild<QLineEdit*>("txtValue");
        value->setText("typed");
        QString waitingCaption;
        // The timer fires inside the first click's wait after 100 ms, records the caption and
        // clicks again to cancel. The first mouseClick returns only after that, which is why the
        // caption is checked after it.
        QTimer::singleShot(100, read, [read, &waitingCaption] {
            waitingCaption = read->text();
            QTest::mouseClick(read, Qt::LeftButton);
        });
        QTest::mouseClick(read, Qt::LeftButton);
        EXPECT_EQ(waitingCaption, "Cancel");
        // A cancelled read leaves the typed value in place.
        EXPECT_EQ(value->text(), "typed");
        dialog.reject();
    });
    EXPECT_FALSE(Add());
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Touch iButton", "Cancelled"}));
}

TEST_F(frmAddCredentialTest, ATarnexKeyReadThatAnotherPersonHoldsIsRefused) {
    const std::string key = "010000000000DB01";  // a standard key
    // The served reader answers with this key; the facility reads from the pseudo terminal that
    // reader.Where() names.
    sim::ServedLine<sim::KeyReaderUnit> reader(sim::HandReaderServer::OnPseudoTerminal(), key, 1);
    facility.KeyReaderSerialDevice = reader.Where();
    facility.UseTarnex = true;
    SaveCredential(OtherPerson(), kCredTarnex, key);
    ChooseType("Tarnex", [](frmCredentialValue& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdRead"), Qt::LeftButton);
        // OK on the read key is refused because another person holds it, and reject then closes
        // the dialog, so Add returns false.
        PressOk(dialog);
        dialog.reject();
    });
    EXPECT_FALSE(Add());
    EXPECT_EQ(ui.texts(),
              (std::vector<std::string>{"Insert Key",
                                        "Existing User(s) with this Credential: Roe, Rick\n"
                                        "Credential cannot be added"}));
}

TEST_F(frmAddCredentialTest, CardDataAndHotStampConvertBothWays) {
    ChooseType("Card", [](frmCredentialValue& dialog) {
        auto* formats = dialog.findChild<QComboBox*>("cboFormat");
        EXPECT_EQ(formats->itemText(0), "< Select Format >");
        // Chooses 26-bit by its text; index 0 is the "< Select Format >" entry.
        formats->setCurrentIndex(formats->findText("26-bit"));
        auto* facilityCode = dialog.findChild<QLineEdit*>("txtFacilityCode");
        auto* hotStamp = dialog.findChild<QLineEdit*>("txtHotStamp");
        facilityCode->setText("12");
        hotStamp->setText("345");
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdConvertHotStamp"), Qt::LeftButton);
        // From facility code 12 and hot stamp 345 in 26-bit, the test expects this value.
        // Converting it back after clearing the fields must refill both fields.
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtValue")->text(), "0000000406001262");
        facilityCode->clear();
        hotStamp->clear();
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdConvertCardData"), Qt::LeftButton);
        EXPECT_EQ(facilityCode->text(), "12");
        EXPECT_EQ(hotStamp->text(), "345");
        PressOk(dialog);
    });
    EXPECT_TRUE(Add());
    EXPECT_EQ(Held("0000000406001262"), 1);
}

TEST_F(frmAddCredentialTest, OkWithOnlyTheCodesMakesTheCardDataAndSaysSo) {
    ChooseType("Card", [](frmCredentialValue& dialog) {
        auto* formats = dialog.findChild<QComboBox*>("cboFormat");
        formats->setCurrentIndex(formats->findText("26-bit"));
        dialog.findChild<QLineEdit*>("txtFacilityCode")->setText("12");
        dialog.findChild<QLineEdit*>("txtHotStamp")->setText("345");
        PressOk(dialog);
    });
    EXPECT_TRUE(Add());
    EXPECT_EQ(Held("0000000406001262"), 1);
    // With the value left blank, OK builds it from the codes and says so; only the first 25
    // characters of that message are checked.
    EXPECT_EQ(ui.shown().back().text.substr(0, 25), "'Card' data field is blan");
}

TEST_F(frmAddCredentialTest, StockCardChosenIsTheOneSaved) {
    // Owner 0 makes these stock cards, which belong to no one.
    SaveCredential(0, kCredCard, "0000000400000007");
    const std::int32_t chosen = SaveCredential(0, kCredCard, "0000000400000009");
    // The queued Yes answers the question asked while this card is being added, and the stock list
    // follows it.
    ui.QueueAnswer(Answer::Yes);
    OnNextModal<frmChooseFromList>([](frmChooseFromList& chooser) {
        auto* types = chooser.findChild<QListWidget*>("lstType");
        types->setCurrentItem(types->findItems("Card", Qt::MatchExactly).value(0));
        OnNextModal<frmChooseFromList>([](frmChooseFromList& stock) {
            // Row 1 must be the card ending in 09; the nested handler checks that this value
            // reaches the value dialog.
            stock.findChild<QListWidget*>("lstStock")->setCurrentRow(1);
            OnNextModal<frmCredentialValue>([](frmCredentialValue& dialog) {
                EXPECT_EQ(dialog.findChild<QLineEdit*>("txtValue")->text(), "0000000400000009");
                PressOk(dialog);
            });
            stock.accept();
        });
        chooser.accept();
    });
    EXPECT_TRUE(Add());
    // Count returns the query's single value, here the chosen card's owner, which must now be the
    // person; the other stock card stays unowned.
    EXPECT_EQ(
        Count("SELECT CredOwnersUID FROM Credential WHERE CredUID = " + std::to_string(chosen)),
        person.ID);
    EXPECT_EQ(Held("0000000400000007"), 0);
}

TEST_F(frmAddCredentialTest, GeneratedPinIsAccepted) {
    SaveCredential(OtherPerson(), kCredPIN, "4821");
    QString generated;
    ChooseType("PIN", [&generated](frmCredentialValue& dialog) {
        // Generate fills a six-character PIN that the test expects to be accepted beside the other
        // person's 4821.
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdGenerate"), Qt::LeftButton);
        generated = dialog.findChild<QLineEdit*>("txtValue")->text();
        PressOk(dialog);
    });
    EXPECT_TRUE(Add());
    EXPECT_EQ(generated.size(), 6);
    EXPECT_EQ(Held(generated.toStdString()), 1);
}

}  // namespace
}  // namespace tessera
