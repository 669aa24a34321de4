#include "gui/setup/tformsetup.h"

#include "core/files/paths.h"
#include "core/views/viewbuilder.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// A placeholder as the samples on page "Карты" show it: scaled down, transparent parts left
// to the page's background. The own style's sample keeps an outline so that an empty pack still
// shows where it would go.
constexpr QSize SampleSize(56, 75);
constexpr int PictureGap = 4;

// Drawn with ratio device pixels to a point, so that a scaled screen shows it sharp.
QPixmap sample(const QImage &picture, bool outlined, qreal ratio)
{
    QPixmap pixmap(SampleSize * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    if (outlined) {
        p.setPen(QPen(QColor(0x808080), 1, Qt::DashLine));
        p.drawRect(QRect(QPoint(), SampleSize - QSize(1, 1)));
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = picture.size().scaled(SampleSize, Qt::KeepAspectRatio);
    const QPoint at((SampleSize.width() - fitted.width()) / 2, (SampleSize.height() - fitted.height()) / 2);
    p.drawImage(QRect(at, fitted), picture);
    return pixmap;
}

// A radio button with its indicator over its caption, so that four fit side by side over their
// samples without widening the window.
class StackedRadio : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

    QSize sizeHint() const override
    {
        ensurePolished();
        const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
        return QSize(qMax(indicator().width(), caption.width() + 2), indicator().height() + Gap + caption.height() + 1);
    }
    QSize minimumSizeHint() const override { return QSize(indicator().width(), sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.rect = QRect(QPoint((width() - indicator().width()) / 2, 0), indicator());
        p.drawPrimitive(QStyle::PE_IndicatorRadioButton, option);
        const QRect area(0, indicator().height() + Gap, width(), height() - indicator().height() - Gap);
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
        p.drawItemText(area, Qt::AlignHCenter | Qt::AlignTop, palette(), isEnabled(), shown, QPalette::WindowText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = fontMetrics().boundingRect(area, Qt::AlignHCenter | Qt::AlignTop, shown).adjusted(-1, 0, 1, 0);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    static constexpr int Gap = 1;
    QSize indicator() const
    {
        return QSize(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this),
                     style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this));
    }
};

}  // namespace

void TFormSetup::createCardsPage()
{
    addPage(6, u"PanelCards"_s, u"Карты"_s);
    QVBoxLayout *missing = group(6, u"Отсутствующие карты"_s);
    auto *kinds = new QButtonGroup(this);
    // Each style's radio button over the picture a missing common card gets in that style.
    auto *samples = new QGridLayout;
    samples->setHorizontalSpacing(2);
    // The pictures keep clear of their captions and of the field below.
    samples->setVerticalSpacing(PictureGap);
    missing->addLayout(samples);
    const QMargins margins = missing->contentsMargins();
    missing->setContentsMargins(qMin(margins.left(), 5), margins.top(), qMin(margins.right(), 5), margins.bottom());
    struct Style {
        QString radio, caption, image;
    };
    const Style styles[] = {{u"RBNoCardOriginal"_s, u"Оригинальные"_s, u"ImageNoCardOriginal"_s},
                            {u"RBNoCardSimple"_s, u"Простые"_s, u"ImageNoCardSimple"_s},
                            {u"RBNoCardTransparent"_s, u"Прозрачные"_s, u"ImageNoCardTransparent"_s},
                            {u"RBNoCardOwn"_s, u"Собственые:"_s, u"ImageNoCardOwn"_s}};
    for (int style = 0; style < 4; ++style) {
        auto *radio = new StackedRadio(styles[style].caption);
        radio->setObjectName(styles[style].radio);
        kinds->addButton(radio);
        samples->addWidget(radio, 0, style, Qt::AlignHCenter);
        m_noImageKinds.append(radio);
        auto *image = new QLabel;
        image->setObjectName(styles[style].image);
        image->setFixedSize(SampleSize);
        image->installEventFilter(this);
        if (style != Placeholders::Own)
            image->setPixmap(sample(m_placeholders.picture(PlaceholderCommon, style), false, devicePixelRatioF()));
        samples->addWidget(image, 1, style, Qt::AlignHCenter);
        m_noImageSamples.append(image);
    }
    missing->addSpacing(PictureGap);
    auto *ownRow = new QHBoxLayout;
    missing->addLayout(ownRow);
    m_editOwnNoImage = new QLineEdit(m_settings.NoImage);
    m_editOwnNoImage->setObjectName(u"EditOwnNoImage"_s);
    // Filled only by the chooser, which keeps it to 1024 characters; a length limit here would
    // cut a longer stored path when it is shown.
    m_editOwnNoImage->setReadOnly(true);
    ownRow->addWidget(m_editOwnNoImage, 1);
    QPushButton *pack = addSignButton(ownRow, u"ButtonSelectOwnNoImage"_s, u"…"_s, u"Выбрать файл"_s);
    connect(pack, &QPushButton::clicked, this, &TFormSetup::chooseOwnNoImage);
    QPushButton *clear = addSignButton(ownRow, u"cxButton3"_s, u"×"_s, u"Очистить"_s);
    connect(clear, &QPushButton::clicked, m_editOwnNoImage, &QLineEdit::clear);
    connect(m_editOwnNoImage, &QLineEdit::textChanged, this, &TFormSetup::showOwnSample);
    showOwnSample();
}

void TFormSetup::setProgramDir(const QString &dir)
{
    m_programDir = dir;
    showOwnSample();
}

void TFormSetup::showOwnSample()
{
    const QString stored = m_editOwnNoImage->text();
    // Without the program folder the stored path names nothing yet.
    m_placeholders.loadPack(stored.isEmpty() || m_programDir.isEmpty() ? QString()
                                                                       : m_programDir + Paths::fromDisk(stored));
    m_noImageSamples[Placeholders::Own]->setPixmap(
        sample(m_placeholders.picture(PlaceholderCommon, Placeholders::Own), true, devicePixelRatioF()));
}

}  // namespace Pictora
