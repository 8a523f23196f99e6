#include "frame/TipOfTheDayWindow.h"

#include "platform/HttpTransfer.h"
#include "platform/RuntimeError.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "platform/StandardErrors.h"
#include "platform/Twips.h"
#include "tools/OptionSwitches.h"
#include "tools/SettingsStoreFailure.h"
#include "ui/AnimationPlayer.h"
#include "ui/Gradient.h"
#include "ui/ObjectNames.h"
#include "ui/OuterSize.h"
#include "ui/OwnedWindow.h"
#include "ui/PictureDecoder.h"
#include "ui/WindowKit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using platform::twips;

namespace {

const QString kPicturePage = QStringLiteral("/ToolTips/WCradiotowerMessage.gif");

// VB's "Object was unloaded": the show of a window that closed itself while loading.
constexpr int kObjectUnloaded = 364;

} // namespace

TipOfTheDayWindow::TipOfTheDayWindow(ui::WindowKit& kit) : kit_(kit)
{
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    tipPanel_ = new QWidget(this);
    tipPanel_->setAutoFillBackground(true);
    QPalette white = tipPanel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    tipPanel_->setPalette(white);
    tipHeading_ = new QLabel(QStringLiteral("Did you know..."), tipPanel_);
    tipPicture_ = new QLabel(tipPanel_);
    tipPicture_->setAlignment(Qt::AlignCenter);
    // The picture fits into the panel; it never sizes the window.
    tipPicture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* panel = new QVBoxLayout(tipPanel_);
    panel->addWidget(tipHeading_);
    panel->addWidget(tipPicture_, 1);

    showAtStartupBox_ = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    showAtStartupBox_->setChecked(true);
    nextTipButton_ = new QPushButton(QStringLiteral("&Next Tip"), this);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(nextTipButton_);
    buttons->addWidget(okButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tipPanel_, 1);
    layout->addWidget(showAtStartupBox_);
    layout->addLayout(buttons);

    // There is one tip picture, so Next Tip has nothing else to show.
    connect(showAtStartupBox_, &QCheckBox::toggled, this, &TipOfTheDayWindow::storeTipSwitch);
    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);

    pictureFetch_ = new platform::HttpTransfer(this);
    pictureFetch_->setTimeLimitMs(kPictureFetchLimitMs);
    pictureFetch_->setSizeCap(kPictureSizeCap);
    connect(pictureFetch_, &platform::HttpTransfer::finished, this,
            [this](const platform::HttpTransfer::Result& result) {
                // A picture that comes after the window has closed is not shown.
                if (result.ok() && isVisible())
                    showPicture(result.value());
            });
    decoder_ = new ui::PictureDecoder(kit.pictureDecoding, this);
    connect(decoder_, &ui::PictureDecoder::decoded, this, [this](const QImage& image) {
        if (!image.isNull() && isVisible())
            tipPicture_->setPixmap(QPixmap::fromImage(image));
    });
    player_ = new ui::AnimationPlayer(*tipPicture_);
    connect(decoder_, &ui::PictureDecoder::animationDecoded, this, [this](const ui::DecodedPicture& animation) {
        if (isVisible())
            player_->play(animation);
    });

    ui::giveObjectNames({
        {tipPanel_, "Picture1"},
        {tipHeading_, "Label1"},
        {tipPicture_, "AniGIF1"},
        {showAtStartupBox_, "chkLoadTipsAtStartup"},
        {nextTipButton_, "cmdNextTip"},
        {okButton_, "cmdOK"},
        {pictureFetch_, "pictureFetch"},
        {decoder_, "pictureDecoder"},
        {player_, "animationPlayer"},
    });
}

void TipOfTheDayWindow::showTip(QWidget& frame)
{
    ui::setOuterSize(*this, {twips(kWidthTwips), twips(kHeightTwips)});
    // A switch that is on leaves the box ticked, so nothing is stored again.
    if (const std::optional<bool> on = OptionSwitches(platform::settingsStore()).tipSwitchOn())
        showAtStartupBox_->setChecked(*on);
    if (!pictureFetch_->busy())
        pictureFetch_->start(platform::webServerPage(kPicturePage));
    ui::showInFrontOf(*this, frame);
}

void TipOfTheDayWindow::storeTipSwitch(bool ticked)
{
    // A store that cannot be written keeps the old switch, and the user is told.
    if (const platform::Expected<void> saved =
            OptionSwitches(platform::settingsStore()).saveTipBoxState(ticked ? 1 : 0);
        !saved)
        reportSettingsStoreFailure(kit_, saved.failure());
}

// The picture, an animation's frames too, fitted into the panel: a few bytes can
// describe frames of many megapixels, and only what the panel shows is kept.
void TipOfTheDayWindow::showPicture(const QByteArray& picture)
{
    dropPicture();
    const QSize panel = tipPicture_->contentsRect().size() * tipPicture_->devicePixelRatioF();
    decoder_->decodeMoving(picture, panel, Qt::KeepAspectRatio);
}

void TipOfTheDayWindow::dropPicture()
{
    decoder_->drop();
    player_->stop();
    tipPicture_->clear();
}

// OK and the close box unload the window: its picture stops and goes with it.
void TipOfTheDayWindow::closeEvent(QCloseEvent* event)
{
    dropPicture();
    QWidget::closeEvent(event);
}

void TipOfTheDayWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ui::paintWindowGradient(*this, kit_.gradient);
}

void showTipOfTheDayAtStartup(ui::WindowSlot<TipOfTheDayWindow>& tip, QWidget& frame)
{
    const std::optional<bool> on = OptionSwitches(platform::settingsStore()).tipSwitchOn();
    if (!on)
        throw platform::standardError(platform::errors::kTypeMismatch);
    if (!*on)
        throw platform::RuntimeError(kObjectUnloaded, QStringLiteral("Object was unloaded"));
    tip().showTip(frame);
}
