#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace Pictora {

// Asks the name of a new favourite collection or a new one of my sets. The name field takes what
// the settings dialog's name fields take; "OK" stays disabled, with the reason beneath the field,
// while the name is blank or already names one of the existing entries (without regard to case).
class NewEntryDialog : public QDialog
{
    Q_OBJECT

public:
    enum Kind { Collection, UserSet };

    NewEntryDialog(Kind kind, const QStringList &existing, QWidget *parent = nullptr);

    // Asks over the window: the name taken, empty when the user cancelled.
    static QString ask(Kind kind, const QStringList &existing, QWidget *window);

    QString name() const;
    // Why the name typed cannot be taken; empty when it can.
    QString problem() const;

private:
    void check();

    Kind m_kind;
    QStringList m_existing;
    QLineEdit *m_edit;
    QLabel *m_problem;
    QDialogButtonBox *m_buttons;
};

}  // namespace Pictora
