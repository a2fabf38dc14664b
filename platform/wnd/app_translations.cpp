#include "platform/wnd/app_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallChineseQtTexts() {
    // Never destroyed: the application object's destructor may still show Qt's texts.
    static auto& translator = *new QTranslator;
    if (translator.isEmpty() &&
        !translator.load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}
