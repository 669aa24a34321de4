#include "gui/report/exchangeflow.h"

#include "core/exchange/exchange.h"
#include "core/exchange/exchangearchive.h"
#include "core/files/textcodec.h"
#include "core/session/session.h"
#include "gui/common/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Keeps the window's buttons disabled while the exchange runs, so that no other report or
// exchange starts from the events it processes; gives each its state back at the end.
class BusyButtons
{
public:
    explicit BusyButtons(QWidget *window)
    {
        if (!window)
            return;
        for (const QString &name : {u"BitBtnGo"_s, u"BitBtn1"_s, u"BitBtn3"_s, u"BitBtnExcJpg"_s}) {
            if (auto *button = window->findChild<QAbstractButton *>(name)) {
                m_buttons.append({button, button->isEnabled()});
                button->setEnabled(false);
            }
        }
    }
    ~BusyButtons()
    {
        for (const auto &[button, enabled] : std::as_const(m_buttons)) {
            if (button)
                button->setEnabled(enabled);
        }
    }
    BusyButtons(const BusyButtons &) = delete;
    BusyButtons &operator=(const BusyButtons &) = delete;

private:
    QList<QPair<QPointer<QAbstractButton>, bool>> m_buttons;
};

// The progress bar over the text area while the sets are walked; the text area is hidden.
class ExchangeProgress
{
public:
    explicit ExchangeProgress(QWidget *window)
    {
        if (!window)
            return;
        m_bar = window->findChild<QProgressBar *>(u"ProgressBarPrint"_s);
        m_text = window->findChild<QWidget *>(u"MemoReport"_s);
    }
    ~ExchangeProgress() { finish(); }
    ExchangeProgress(const ExchangeProgress &) = delete;
    ExchangeProgress &operator=(const ExchangeProgress &) = delete;

    void start()
    {
        if (m_bar) {
            m_bar->setValue(0);
            if (m_text && m_bar->parentWidget() == m_text->parentWidget()) {
                const QRect area = m_text->geometry();
                m_bar->move(area.x() + (area.width() - m_bar->width()) / 2,
                            area.y() + (area.height() - m_bar->height()) / 2);
            }
            m_bar->show();
            m_bar->raise();
        }
        if (m_text)
            m_text->hide();
        QApplication::processEvents();
    }
    void set(int percent)
    {
        if (m_bar)
            m_bar->setValue(percent);
        QApplication::processEvents();
    }
    void finish()
    {
        if (m_bar)
            m_bar->hide();
        if (m_text)
            m_text->show();
    }

private:
    QPointer<QProgressBar> m_bar;
    QPointer<QWidget> m_text;
};

bool confirm(QWidget *parent, const ExchangeResult &result)
{
    const QString caption = Exchange::BoxCaption.toString();
    if (!result.offersArchive) {
        QMessageBox box(QMessageBox::Information, caption, Text::withLineFeeds(result.message()), QMessageBox::Ok,
                        parent);
        box.setObjectName(u"ExchangeMessage"_s);
        Messages::russianAnswers(box);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        return false;
    }
    QMessageBox box(QMessageBox::Question, caption, Text::withLineFeeds(result.message()),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(u"ExchangeQuestion"_s);
    Messages::russianAnswers(box);
    box.setDefaultButton(QMessageBox::Yes);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Yes;
}

// The archive's file from SaveDialogZip; empty when the user cancels.
QString chooseArchive(QWidget *parent, const QString &folder)
{
    QFileDialog dialog(parent, u"Сохранение файла"_s, folder);
    dialog.setObjectName(u"SaveDialogZip"_s);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(u"Архивы (*.zip)"_s);
    dialog.setDefaultSuffix(u"zip"_s);
    return Messages::chooseSaveFile(dialog);
}

}  // namespace

bool runExchange(QWidget *parent, Session &session, const QString &text, QString *replacement)
{
    BusyButtons busy(parent);
    const QStringList lines = Text::splitLines(text);
    const ExchangeTextKind kind = Exchange::kindOf(lines);
    if (kind == ExchangeTextKind::Empty)
        return false;
    if (kind == ExchangeTextKind::NotAccepted) {
        Messages::error(parent, Exchange::BadHeaderText.toString());
        return false;
    }
    ExchangeProgress progress(parent);
    if (kind == ExchangeTextKind::PartnerReport)
        progress.start();
    const ExchangeResult result = Exchange::run(lines, session.catalogue(), session.scanResults().foundCards(),
                                                Exchange::setEntries(session.catalogue()), session.random(),
                                                [&progress](int percent) { progress.set(percent); });
    progress.finish();
    if (!confirm(parent, result))
        return false;
    const QString target = chooseArchive(parent, session.programDir());
    if (target.isEmpty())
        return false;
    const bool partnerReport = kind == ExchangeTextKind::PartnerReport;
    QString error;
    if (!ExchangeArchive::write(target, ExchangeArchive::cardsFor(result.toGive, session.scanResults()),
                                partnerReport ? result.exchangeList : QStringList(), &error)) {
        Messages::error(parent, error);
        return false;
    }
    if (!partnerReport)
        return false;
    if (replacement)
        *replacement = result.exchangeList.join(u'\n');
    return true;
}

}  // namespace Pictora
