#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>

// Opens the user manuals, which live in the program's resources, with the
// desktop's opener. That opener cannot read "qrc:" URLs (and would report
// success all the same), so the chosen manual is copied to a private
// temporary folder and the copy is opened. Only the two manuals are
// accepted. Installed as the desktop services' handler of the "qrc" scheme;
// GUI thread only.
class ManualOpener : public QObject {
    Q_OBJECT

public:
    using Opener = std::function<bool(const QUrl&)>;

    // open: how a local file is finally opened (the desktop's opener by default).
    explicit ManualOpener(Opener open = {}, QObject* parent = nullptr);

    // True for exactly "qrc:/manuals/help_Q4.pdf" and "qrc:/manuals/help_Q5.pdf".
    static bool isManual(const QUrl& url);

public slots:
    // False, opening nothing, for anything but the two manuals.
    bool openUrl(const QUrl& url);

private:
    Opener open;
    std::unique_ptr<QTemporaryDir> dir; // made on first use, removed at exit
};
