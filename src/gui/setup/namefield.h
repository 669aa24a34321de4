#pragma once

#include <QLabel>
#include <QValidator>

class QLineEdit;

namespace Pictora {

// What a field whose text the program keeps in its files accepts. Whatever reaches the field
// (typing, a paste by keys, menu or middle click, a drop, setText) loses its control
// characters as Text::cleanTypedName says, so a pasted line break becomes a space. With a typing
// limit, typing stops at that many characters; unlike a line edit's maximum length, it never
// cuts a longer text the program shows (from a file written elsewhere), so applying cannot
// shorten a name nobody typed.
class NameValidator : public QValidator
{
public:
    static constexpr int MaxTyped = 64;
    static constexpr int NoLimit = 0;

    explicit NameValidator(QLineEdit *edit, int maxTyped = MaxTyped);

    State validate(QString &input, int &pos) const override;
    // Lets text be shown whole, whatever its length.
    void allowShown(const QString &text) const;

private:
    int m_maxTyped;
    mutable int m_limit;
};

// Shows text in a field, past its typing limit when it is longer.
void showName(QLineEdit *edit, const QString &text);

// The hint beside a name field naming the characters Windows-1251 cannot hold, which the file
// will hold as "?" (Text::codePageWarning). It follows the field's text, and is shown only while
// the field is and the text has such characters.
class CodePageHint : public QLabel
{
    Q_OBJECT

public:
    CodePageHint(QLineEdit *edit, const QString &objectName, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QLineEdit *m_edit;
};

}  // namespace Pictora
