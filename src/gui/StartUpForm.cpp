/*
 * Builds the start-up dialog from its designer form and enlarges its two title labels. Each choice
 * button goes through Choose, which records the choice and accepts the dialog. Help opens the
 * guide and leaves the dialog open.
 */
#include "gui/StartUpForm.h"

#include "gui/HelpPages.h"
#include "ui_StartUpForm.h"

namespace tessera::gui {

StartUpForm::StartUpForm(QWidget* parent) : QDialog(parent), form_(new ::Ui::StartUpForm) {
    form_->setupUi(this);
    // Adds grow points to the label's own size, so the titles scale with whatever font is in use.
    const auto bold = [](QWidget* label, int grow) {
        QFont font = label->font();
        font.setBold(true);
        font.setPointSize(font.pointSize() + grow);
        label->setFont(font);
    };
    bold(form_->lblWelcome, 2);
    bold(form_->lblProgram, 6);
    // Wide enough that the introduction reads as a paragraph, in any font.
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    connect(form_->cmdNew, &QPushButton::clicked, this,
            [this] { Choose(StartUpChoice::NewFacility); });
    connect(form_->cmdDemo, &QPushButton::clicked, this,
            [this] { Choose(StartUpChoice::OpenDemo); });
    connect(form_->cmdContinue, &QPushButton::clicked, this,
            [this] { Choose(StartUpChoice::Continue); });
    connect(form_->cmdHelp, &QPushButton::clicked, this, [this] { OpenHelp(*this); });
}

StartUpForm::~StartUpForm() = default;

// The choice is stored before accept() so that Choice() holds it when the dialog returns; if the
// dialog is closed any other way, Choice() stays Continue.
void StartUpForm::Choose(StartUpChoice choice) {
    choice_ = choice;
    accept();
}

}  // namespace tessera::gui
