#include "gui/mainwindow/unitmain.h"

#include <QApplication>
#include <QProxyStyle>

using namespace Qt::Literals::StringLiterals;

namespace {

// Hints appear after 600 ms.
class HintDelayStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 600;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new HintDelayStyle);
    QApplication::setApplicationName(u"ZP Pictora Viewer"_s);
    Pictora::TFormMain window(QCoreApplication::applicationDirPath());
    if (window.showAtStart())
        window.show();
    return app.exec();
}
