/*
 * Builds a modeless about window on a grid layout, whose title, version texts and fixed size are
 * set by load rather than by the constructor. Its System Info button looks up the system
 * information tool in the machine-wide settings through readKeyValue, first as a full path and
 * then as a folder joined with the executable's name, and starts it without waiting. A failed
 * lookup or launch shows a message box instead. Closing the window by any route gives the
 * toolbar's About button back through the window kit.
 */
#include "frame/AboutBox.h"

#include "common/ProgramVersion.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "platform/MachineSettings.h"
#include "platform/Twips.h"
#include "ui/ImageList.h"
#include "ui/ObjectNames.h"
#include "ui/OuterSize.h"
#include "ui/OwnedWindow.h"
#include "ui/TreePictures.h"
#include "ui/WindowKit.h"

#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using platform::twips;

namespace {

constexpr int kWidthTwips = 5730;
constexpr int kHeightTwips = 4185;

const QByteArray kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const QByteArray kToolValue = "PATH";
const QByteArray kToolFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const QByteArray kToolFolderValue = "MSINFO";
const QString kToolFile = QStringLiteral("/MSINFO32.EXE");
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// The size a value takes in the buffer: a text with its terminating NUL.
qsizetype storedSize(const platform::MachineValue& value)
{
    // The NUL counts for texts only: with the 1024-byte buffer a 1023-byte text fits, while a
    // 1024-byte text is refused.
    return value.type == platform::MachineValue::kText ? value.data.size() + 1 : value.data.size();
}

QFrame* dividingLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The tool's path from the machine-wide settings; empty when they name none.
QString systemInfoToolPath()
{
    const QString settings = platform::machineSettingsPath();
    QByteArray value;
    // A full path is returned as read, without the existence check that the folder route below
    // makes.
    if (AboutBox::readKeyValue(settings, kToolKey, kToolValue, value))
        return QFile::decodeName(value);
    if (AboutBox::readKeyValue(settings, kToolFolderKey, kToolFolderValue, value)) {
        // decodeName turns the stored bytes into a file name in the local encoding before the
        // executable's name is appended.
        const QString tool = QFile::decodeName(value) + kToolFile;
        if (QFile::exists(tool))
            return tool;
    }
    return {};
}

} // namespace

AboutBox::AboutBox(ui::WindowKit& kit) : kit_(kit)
{
    // With CustomizeWindowHint only the listed hints appear, so the box has a title and a close
    // button but no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    titleLabel_ = new QLabel(this);
    versionLabel_ = new QLabel(this);
    moduleLabel_ = new QLabel(this);
    descriptionLabel_ =
        new QLabel(QStringLiteral("Live webcams from around the world, from the reflector's directory."), this);
    disclaimerLabel_ = new QLabel(QStringLiteral("This program is provided as it is, without warranty of any kind. "
                                                 "Every webcam belongs to its owner, who alone decides what it shows."),
                                  this);
    // Both texts run longer than the box is wide: they wrap rather than lose their ends.
    descriptionLabel_->setWordWrap(true);
    disclaimerLabel_->setWordWrap(true);
    programPicture_ = new QLabel(this);
    // The 32 by 32 list is local to the constructor; the picture is looked up by its VideoLink key
    // among the built-in pictures.
    ui::ImageList pictures({32, 32});
    ui::addBuiltInPictures(pictures);
    programPicture_->setPixmap(pictures.picture(pictures.indexOfKey("VideoLink")));
    systemInfoButton_ = new QPushButton(QStringLiteral("&System Info..."), this);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    ui::giveObjectNames({{titleLabel_, "lblTitle"},
                         {versionLabel_, "lblVersion"},
                         {moduleLabel_, "lblModule"},
                         {descriptionLabel_, "lblDescription"},
                         {disclaimerLabel_, "lblDisclaimer"},
                         {programPicture_, "Image1"},
                         {systemInfoButton_, "cmdSysInfo"},
                         {okButton_, "cmdOK"}});

    // Rows 0 to 2 put the picture beside the title, version and description; the lines at rows 3
    // and 5 frame the module text; the disclaimer spans rows 6 and 7 beside the OK and System Info
    // buttons in column 2.
    auto* layout = new QGridLayout(this);
    layout->addWidget(programPicture_, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(titleLabel_, 0, 1, 1, 2);
    layout->addWidget(versionLabel_, 1, 1, 1, 2);
    layout->addWidget(descriptionLabel_, 2, 1, 1, 2);
    layout->addWidget(dividingLine(this), 3, 0, 1, 3);
    layout->addWidget(moduleLabel_, 4, 0, 1, 3);
    layout->addWidget(dividingLine(this), 5, 0, 1, 3);
    layout->addWidget(disclaimerLabel_, 6, 0, 2, 2);
    layout->addWidget(okButton_, 6, 2);
    layout->addWidget(systemInfoButton_, 7, 2);

    // OK goes through close(), so it passes through closeEvent and gives the About button back
    // just as the close box does.
    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(systemInfoButton_, &QPushButton::clicked, this, &AboutBox::startSystemInfoTool);
}

void AboutBox::load()
{
    setWindowTitle(QStringLiteral("About ") + QString::fromLatin1(kProgramTitle));
    versionLabel_->setText(QStringLiteral("Version ") + programVersionText());
    titleLabel_->setText(QString::fromLatin1(kProgramTitle));
    moduleLabel_->setText(QStringLiteral("Modules Loaded = "));
    ui::setOuterSize(*this, {twips(kWidthTwips), twips(kHeightTwips)}, ui::Sizing::Fixed);
}

void AboutBox::startSystemInfoTool()
{
    // The tool runs on its own; nothing waits for it.
    const QString tool = systemInfoToolPath();
    // An empty path and a launch that reports failure end in the same message.
    if (tool.isEmpty() || !platform::launcher().startProgram(tool, {}).ok())
        platform::dialogs().messageBox(kUnavailable);
}

bool AboutBox::readKeyValue(const QString& rootFile, const QByteArray& keyName, const QByteArray& valueName,
                            QByteArray& value)
{
    // Cleared first, so every false return below leaves value empty.
    value.clear();
    const std::optional<platform::MachineValue> stored = platform::readMachineValue(rootFile, keyName, valueName);
    // A missing value, or one whose stored size exceeds kValueBufferBytes, is refused before its
    // type is examined.
    if (!stored || storedSize(*stored) > kValueBufferBytes)
        return false;
    switch (stored->type) {
    case platform::MachineValue::kText: value = stored->data; return true;
    case platform::MachineValue::kNumber:
        value = "&h";
        // The last stored byte is written first: data 00 04 00 00 becomes "&h00000400".
        for (qsizetype i = stored->data.size() - 1; i >= 0; --i)
            value += QByteArray(1, stored->data[i]).toHex().toUpper();
        return true;
    // Any other type gives false, with value still empty from the start.
    default: return false;
    }
}

// Closing, by OK or by the close box, gives the About button back.
void AboutBox::closeEvent(QCloseEvent* event)
{
    // The button goes back before the base handler finishes the close.
    kit_.giveBackToolbarButton(ui::ToolbarButton::About);
    QWidget::closeEvent(event);
}

void showAboutBox(AboutBox& box, QWidget& frame)
{
    // showInFrontOf places the box in front of the frame; activateWindow then makes it the active
    // window so it takes the keyboard.
    ui::showInFrontOf(box, frame);
    box.activateWindow();
}
