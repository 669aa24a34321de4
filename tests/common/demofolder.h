#pragma once

#include "common/testsupport.h"
#include "core/session/inifile.h"
#include "demo/demodata.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>

// Program folders made of the demo data, for the tests that start the main window. Header only, so
// that only the tests linking the demo data need it.
namespace TestSupport {

using namespace Qt::Literals::StringLiterals;

// The [Setup] switches that keep a start quiet: the splash window waits for a click, the two scan
// logs and the message about a collection folder without card files are modal.
inline const QStringList quietStart{u"ShowSplash"_s, u"ShowLog"_s, u"ShowErrorLog"_s, u"ShowNoCardsHint"_s};

// Loads the settings file of a program folder, lets edit change it and saves it.
inline bool editIni(const QString &dir, const std::function<void(Pictora::IniFile &)> &edit)
{
    const QString path = dir + u"/Pictora.ini"_s;
    Pictora::IniFile ini;
    if (!ini.load(path))
        return false;
    edit(ini);
    return ini.save(path);
}

// Writes the demo data into dir (see Demo::write) and turns the given [Setup] switches off in its
// settings file; edit, when given, changes the file further.
inline bool writeDemoFolder(const QString &dir, const Pictora::Demo::Options &options, const QStringList &switchesOff,
                            const std::function<void(Pictora::IniFile &)> &edit = {}, QString *error = nullptr)
{
    if (!Pictora::Demo::write(dir, options, error))
        return false;
    const bool edited = editIni(dir, [&](Pictora::IniFile &ini) {
        for (const QString &key : switchesOff)
            ini.writeBool(u"Setup"_s, key, false);
        if (edit)
            edit(ini);
    });
    if (!edited && error)
        *error = u"Cannot update %1/Pictora.ini"_s.arg(dir);
    return edited;
}

// A program folder with the database of a demo folder written before and a settings file of these
// lines: cheaper than writing the demo data for each test.
// The folder holds no card file: the one-time message saying so counts as shown, so that the
// window starts without it.
inline bool copyDemoDatabase(const QString &demoDir, const QString &dir, const QStringList &iniLines)
{
    return QDir().mkpath(dir) && QFile::copy(demoDir + u"/Pictora.zip"_s, dir + u"/Pictora.zip"_s)
        && writeFile(dir + u"/Pictora.ini"_s, text(iniLines))
        && editIni(dir, [](Pictora::IniFile &ini) { ini.writeBool(u"Setup"_s, u"ShowNoCardsHint"_s, false); });
}

}  // namespace TestSupport
