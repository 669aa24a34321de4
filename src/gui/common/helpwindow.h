#pragma once

#include <QDialog>

class QTextBrowser;

namespace Pictora {

// Shows the HTML help pages where there is no Windows help viewer.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);
    void showPage(const QString &path);

private:
    QTextBrowser *m_browser;
};

// Opens the help topic: the Windows help viewer, the help window, or the missing-help warning.
void ShowHelpTopic(QWidget *parent, const QString &programDir, const QString &topic);

}  // namespace Pictora
