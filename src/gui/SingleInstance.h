#pragma once
// One desktop program per root: the first copy holds a lock file in the root and listens on a
// local socket; a later copy asks it to raise its main window and ends without showing
// anything.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <filesystem>
#include <memory>

namespace tessera::gui {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const std::filesystem::path& root);

    // True for the first copy; otherwise the first copy has been asked to show itself.
    bool IsFirst();

signals:
    void RaiseRequested();

private:
    void Listen();
    void AskFirstCopyToRaise() const;

    QString serverName_;
    QLockFile lock_;
    QLocalServer server_;
};

}  // namespace tessera::gui
