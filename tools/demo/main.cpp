// pictora-demo DIR: writes a demo card database, collection folder and placeholder pack.
#include "demo/demodata.h"
#include "demo/demousersets.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

void printError(const QString &text)
{
    fputs((text + u'\n').toUtf8().constData(), stderr);
}

// The option's value as a whole number; false, after telling, when it is something else.
bool intValue(const QCommandLineParser &parser, const QCommandLineOption &option, int *value)
{
    bool ok = false;
    *value = parser.value(option).toInt(&ok);
    if (!ok)
        printError(u"Параметр --%1 принимает целое число, а не \"%2\"."_s.arg(option.names().constFirst(),
                                                                              parser.value(option)));
    return ok;
}

// The option's value as a number with a point for its fraction; false, after telling, when not.
bool doubleValue(const QCommandLineParser &parser, const QCommandLineOption &option, double *value)
{
    bool ok = false;
    *value = parser.value(option).toDouble(&ok);
    ok = ok && qIsFinite(*value);
    if (!ok)
        printError(u"Параметр --%1 принимает число (дробная часть через точку), а не \"%2\"."_s.arg(
            option.names().constFirst(), parser.value(option)));
    return ok;
}

}  // namespace

int main(int argc, char *argv[])
{
    // Fonts need a GUI application, but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Создаёт демонстрационную базу карт Pictora.zip, папку коллекции Cards "
                                     u"и набор заглушек NoImage.zip в папке DIR."_s);
    parser.addHelpOption();
    QCommandLineOption sets(u"sets"_s, u"Синтетическая база из N сетов (для замеров скорости)."_s, u"N"_s);
    QCommandLineOption cards(u"cards"_s, u"Карт в каждом синтетическом сете (по умолчанию 100)."_s, u"N"_s, u"100"_s);
    QCommandLineOption owned(u"owned"_s, u"Доля карт в коллекции, от 0 до 1 (по умолчанию 0.5)."_s, u"F"_s, u"0.5"_s);
    QCommandLineOption plain(u"plain"_s, u"Карты без надписей (быстрее)."_s);
    parser.addOptions({sets, cards, owned, plain});
    parser.addPositionalArgument(u"DIR"_s, u"Папка для данных."_s);
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        fputs(parser.helpText().toUtf8().constData(), stderr);
        return 2;
    }
    Pictora::Demo::Options options;
    int setCount = 0;
    int cardCount = 0;
    double share = 0;
    // Values that are not numbers are usage errors, like a missing folder.
    if ((parser.isSet(sets) && !intValue(parser, sets, &setCount)) || !intValue(parser, cards, &cardCount)
        || !doubleValue(parser, owned, &share))
        return 2;
    options.sets = qMax(0, setCount);
    options.cardsPerSet = qBound(1, cardCount, 499);
    options.ownedShare = qBound(0.0, share, 1.0);
    options.lettered = !parser.isSet(plain);
    options.sizedWindow = true;
    QString error;
    const QString dir = parser.positionalArguments().first();
    // The small demo also gets my sets; the synthetic data is for the benchmarks.
    if (!Pictora::Demo::write(dir, options, &error)
        || (options.sets == 0 && !Pictora::Demo::writeUserSets(dir, &error))) {
        printError(error);
        return 1;
    }
    return 0;
}
