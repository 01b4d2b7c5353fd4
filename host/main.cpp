#include "settings/DirectoryCatalog.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvora"));

    // The settings store comes first: everything after it may read settings.
    KVR_RegInitRegistry();
    KVR_SetRegistryKey("Tarnwell");
    // Closes the store on every way out of main, after the windows are gone.
    const struct SettingsStoreCloser
    {
        ~SettingsStoreCloser() { KVR_RegUnInitRegistry(); }
    } settingsStoreCloser;

    if (!KVRDC_SetDirRoot("Kelvora")) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"),
                              QStringLiteral("Kelvora could not find the directory it was started from."));
        return 1;
    }

    QLabel window(QStringLiteral("Kelvora is starting up.\nData directory: %1")
                      .arg(QString::fromStdString(KVRDC_GetDirRoot())));
    window.setWindowTitle(QStringLiteral("Kelvora"));
    window.setMargin(24);
    window.show();
    return QApplication::exec();
}
