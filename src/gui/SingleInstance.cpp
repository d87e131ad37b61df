#include "gui/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace tessera::gui {
namespace {

// One socket per root, in the user's own runtime folder (which no other account may enter), so
// that no other local user can take the name first and receive this user's requests.
QString ServerNameFor(const std::filesystem::path& root) {
    const QByteArray path = QByteArray::fromStdString(
        std::filesystem::weakly_canonical(std::filesystem::absolute(root)).string());
    const QString name = "corvane-tessera-" +
                         QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(16);
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return QDir(runtime).filePath(name);
    return QString::fromStdString((root / "tessera-gui.socket").string());
}

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& root)
    : serverName_(ServerNameFor(root)),
      lock_(QString::fromStdString((root / "tessera-gui.lock").string())) {
    std::error_code ignored;
    std::filesystem::create_directories(root, ignored);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            emit RaiseRequested();
        }
    });
}

bool SingleInstance::IsFirst() {
    // A lock left by a killed copy is stale (its process is gone) and taken over.
    if (lock_.tryLock(0)) {
        Listen();
        return true;
    }
    AskFirstCopyToRaise();
    return false;
}

void SingleInstance::Listen() {
    QLocalServer::removeServer(serverName_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(serverName_);
}

void SingleInstance::AskFirstCopyToRaise() const {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(1000)) return;
    socket.write("raise");
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
}

}  // namespace tessera::gui
