// pictora-demo DIR: writes a demo card database, collection folder and placeholder pack.
#include "demo/demodata.h"
#include "demo/demousersets.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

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
    options.sets = parser.value(sets).toInt();
    options.cardsPerSet = qBound(1, parser.value(cards).toInt(), 499);
    options.ownedShare = qBound(0.0, parser.value(owned).toDouble(), 1.0);
    options.lettered = !parser.isSet(plain);
    QString error;
    const QString dir = parser.positionalArguments().first();
    // The small demo also gets my sets; the synthetic data is for the benchmarks.
    if (!Pictora::Demo::write(dir, options, &error)
        || (options.sets == 0 && !Pictora::Demo::writeUserSets(dir, &error))) {
        fputs((error + u'\n').toUtf8().constData(), stderr);
        return 1;
    }
    return 0;
}
