#pragma once
// The settings a door's lock type keeps for it, as fields: what the type accepts, its
// capacity within the lock's limit, and the type's own settings (first person in, lock and
// leave, the Tarnex point ID, hand reader and terminal connections, mechanical key codes).

#include <QWidget>
#include <functional>
#include <vector>

#include "model/DoorEdit.h"

class QFormLayout;
class QPushButton;

namespace tessera::gui {

class LockSettingsFields : public QWidget {
    Q_OBJECT
public:
    LockSettingsFields(DoorEdit& edit, const clsFacility& facility, QWidget* parent);

    // Writes the fields into the door and its lock settings.
    void Apply();

signals:
    // A Palmgate II reader's or a terminal's setup button: the door form opens its setup.
    void ReaderSetupRequested();

private:
    void AddAccepted();
    void AddCapacity(const clsFacility& facility);
    void AddTypeSettings();
    template <typename LockSettings>
    void AddConnection(LockSettings& lock);
    QPushButton* AddSetupButton(const char* name, const char* text);
    void AddUnavailableSetupButton(const char* name, const char* text);
    void AddMechanicalKeys();

    DoorEdit& edit_;
    QFormLayout* form_;
    std::vector<std::function<void()>> apply_;  // one per field, in the order added
};

}  // namespace tessera::gui
