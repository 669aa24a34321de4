#pragma once

#include <QString>
#include <QStringList>

namespace Pictora::Text {

// A name as the user gives it to a field whose text the program keeps in its files, one name a
// line: a line break or tab (CR LF, CR, LF, tab, vertical tab, form feed, NEL, the Unicode line
// and paragraph separators) with the blanks around it becomes one space, and vanishes at either
// end of the name; every other control character (C0, DEL, C1) is dropped. A cursor position in
// name is moved to the same place in the result.
QString cleanTypedName(const QString &name, qsizetype *cursor = nullptr);

// The characters of text that Windows-1251 cannot hold, each once, in the order they first appear
// (a surrogate pair is one character). Each of them is stored as "?".
QStringList unencodableChars(const QString &text);

// The hint beside a name field when Windows-1251 cannot hold some of its characters, naming them
// (an invisible one by its code, "U+200B"; the first ten, then "…"); empty when the text is
// stored as it is.
QString codePageWarning(const QString &text);

}  // namespace Pictora::Text
