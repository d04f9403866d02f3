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
//
// When the desktop has no program for the copy, the opener logs it and
// raises noViewer(), so the window can say so: at once when no opener can be
// started, or later when "xdg-open" exits with a failure.
class ManualOpener : public QObject {
    Q_OBJECT

public:
    // Opens a local file; false when the desktop has no program for it.
    using Opener = std::function<bool(const QUrl&)>;

    // open: how a local file is finally opened; by default "xdg-open" when
    // it is installed (its exit code tells whether a viewer took the file),
    // else Qt's desktop services.
    explicit ManualOpener(Opener open = {}, QObject* parent = nullptr);
    // Ends any "xdg-open" still waiting for its viewer; the viewer stays.
    ~ManualOpener() override;

    // True for exactly "qrc:/manuals/help_Q4.pdf" and "qrc:/manuals/help_Q5.pdf".
    static bool isManual(const QUrl& url);

public slots:
    // False, opening nothing, for anything but the two manuals.
    bool openUrl(const QUrl& url);

signals:
    // No program on the desktop opened the manual's copy (file URL).
    void noViewer(const QUrl& file);

private:
    bool openWithDesktop(const QUrl& file);
    void reportNoViewer(const QUrl& file, const QString& reason);

    Opener open;
    std::unique_ptr<QTemporaryDir> dir; // made on first use, removed at exit
};
