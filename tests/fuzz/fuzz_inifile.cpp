// The settings file Pictora.ini from arbitrary bytes: parsed, queried, changed and written back.
#include "core/files/textcodec.h"
#include "core/session/inifile.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Pictora;
    const QStringList lines
        = Text::splitLines(Text::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    IniFile ini;
    ini.parse(lines);

    // Lines it does not understand are kept, so nothing is lost on the way through.
    const QStringList out = ini.lines();
    if (out.size() < lines.size())
        abort();
    IniFile again;
    again.parse(out);
    if (again.lines() != out)
        abort();

    ini.readString(u"Setup"_s, u"ScanDir"_s, QString());
    ini.readInt(u"Setup"_s, u"Width"_s, 0);
    ini.readBool(u"Exclude"_s, u"Count"_s, false);
    // The first line and its first key, whatever they are, as section and key names.
    const QString first = lines.value(0);
    const QString key = Text::nameOf(lines.value(1));
    const auto value = ini.value(first.mid(1, first.indexOf(u']') - 1), key);
    IniFile::parseInt(value.value_or(first));

    ini.writeString(first.mid(1, first.indexOf(u']') - 1).trimmed(), key.trimmed(), u"значение"_s);
    ini.writeInt(u"Setup"_s, u"Width"_s, -1);
    ini.writeBool(u"Новый"_s, u"Флаг"_s, true);
    if (ini.readInt(u"Setup"_s, u"Width"_s, 0) != -1 || !ini.readBool(u"Новый"_s, u"Флаг"_s, false))
        abort();
    return 0;
}
