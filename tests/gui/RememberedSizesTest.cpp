#include <QDialog>
#include <functional>
#include <memory>

#include "GuiFixture.h"
#include "catalog/CredentialTypes.h"
#include "gui/frmCredentialHistory.h"
#include "gui/frmPersonInfo.h"
#include "gui/frmStockList.h"

namespace tessera {
namespace {

class RememberedSizesTest : public test::GuiFixture {};

// A window the person resized opens again at that size.
TEST_F(RememberedSizesTest, TheListAndPersonWindowsOpenAtTheSizeLeft) {
    OpenFacility();
    const std::vector<std::function<std::unique_ptr<QDialog>()>> windows{
        [&] { return std::make_unique<gui::frmStockList>(connection, ui, kCredCard); },
        [&] { return std::make_unique<gui::frmCredentialHistory>(connection, 0, "Doe, Jane"); },
        [&] { return std::make_unique<gui::frmPersonInfo>(connection, ui, 0); },
    };
    for (const auto& open : windows) {
        QSize left;
        {
            auto window = open();
            window->show();
            window->resize(window->size() + QSize(37, 23));
            left = window->size();
            window->done(QDialog::Rejected);
        }
        auto again = open();
        EXPECT_EQ(again->size(), left) << again->objectName().toStdString();
    }
}

}  // namespace
}  // namespace tessera
