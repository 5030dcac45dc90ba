#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/single_instance.h"

namespace torvane {

// One running instance per user: a lock file guards a local server whose name holds the user's
// id. The first instance takes the lock, removes a socket left behind by a crashed instance and
// listens; a later start finds the lock taken, sends one message to the server and ends. The
// running instance answers each message by calling the activation handler on the UI thread.
//
// The lock and the socket live in a folder only this user can enter (privateFolder()), so no
// other user can take the lock first or answer in the program's place.
// UI thread only; needs a QCoreApplication.
class QtSingleInstance : public QObject, public SingleInstance {
    Q_OBJECT
  public:
    // `baseName` names the lock and the server; the user id is appended. `folder` holds them;
    // empty: privateFolder().
    explicit QtSingleInstance(const QString& baseName = QStringLiteral("CQVR_GMouseApp"),
                              const QString& folder = QString());
    ~QtSingleInstance() override;

    bool acquire() override;
    void activateExisting() override;

    // Called (UI thread) whenever another start asks for this instance's window.
    void setActivationHandler(std::function<void()> handler) { m_onActivate = std::move(handler); }

    // The server's name: on Unix the full path of its socket.
    const QString& serverName() const { return m_serverName; }
    QString lockFilePath() const;

    // The folder of the lock and the socket (platform/private_folder.h); empty when none is
    // usable.
    static QString privateFolder();

  private:
    void onNewConnection();

    QString m_folder;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_onActivate;
};

// The text a second start sends to the first.
inline constexpr char kActivateMessage[] = "activate\n";

}  // namespace torvane
