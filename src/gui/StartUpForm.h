#pragma once
// The start-up window of a first run (or of a sign-in with Shift and Ctrl held): create a
// facility, open the demo facility or continue; Help opens the guide and keeps the window.

#include <QDialog>
#include <memory>

namespace Ui {
class StartUpForm;
}

namespace tessera::gui {

enum class StartUpChoice { Continue, NewFacility, OpenDemo };

class StartUpForm : public QDialog {
    Q_OBJECT
public:
    explicit StartUpForm(QWidget* parent = nullptr);
    ~StartUpForm() override;

    StartUpChoice Choice() const { return choice_; }

private:
    void Choose(StartUpChoice choice);

    std::unique_ptr<::Ui::StartUpForm> form_;
    StartUpChoice choice_ = StartUpChoice::Continue;
};

}  // namespace tessera::gui
