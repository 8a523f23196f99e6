/*
 * A window that asks the session for webcams by topic or by search text and shows the answers.
 * Requests go out through the session's sendTopicRequest and sendSearchRequest. Answers come back
 * through showSessionInLocator, which routes the session's locatorResult, locatorStatus and
 * noDataAtPlace signals to the window in the tool windows' locator slot. The load, activated,
 * closing, closed and unload members reset and refill the widgets. summaryOpen_ and
 * summaryHasEntries_ record whether the window is open and whether the last topic answer listed
 * later entries, and showNoDataAtPlace reads both. Text is converted through cp1252 in both
 * directions.
 */
#include "tools/LocatorWindow.h"

#include "platform/Codec.h"
#include "platform/Twips.h"
#include "tools/ToolWindows.h"
#include "ui/ObjectNames.h"
#include "ui/PanelStatusBar.h"
#include "ui/PlainLabel.h"
#include "ui/RightClickHelp.h"
#include "ui/SharedMenuBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using platform::fromCp1252;
using platform::toCp1252;

namespace {

// Sizes are in twips; load converts them with platform::twips.
constexpr int kWidthTwips = 5910;
constexpr int kHeightTwips = 5940;
constexpr char kHelpPage[] = "/help/Summary.htm";

// activated and unload put this prompt back.
const QString kChoosePrompt = QStringLiteral("Select Topic that you are interested in...");
const QString kConnectionNeeded =
    QStringLiteral("In order for the Webcam Locator to work you must be connected to the Larkspire Server.");
// This sentence is shown until the first answer and again after unload.
const QString kFirstSentence = QStringLiteral("For the Topic = ?????? there are webcams located at these nodes. ");

} // namespace

LocatorWindow::LocatorWindow(ui::WindowKit& kit, ReflectorSession& session)
    : ui::ProgramWindow(kit, ui::ToolbarButton::Locator), session_(session)
{
    letClosesThrough();
    setWindowTitle(QStringLiteral("WebCam Locator"));
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(ui::createSharedMenuBar(kit.commands, this));

    auto* explanation = ui::plainLabel(
        QStringLiteral("You may search for webcams by searching for a particular topic OR you may search for webcams "
                       "that contain a certain text string in the Description."),
        this);
    layout->addWidget(explanation);

    prompt_ = ui::plainLabel(kChoosePrompt, this);
    layout->addWidget(prompt_);
    auto* topicCaption = ui::plainLabel(QStringLiteral("Select a Topic that you are interested in..."), this);
    layout->addWidget(topicCaption);
    topicList_ = new QComboBox(this);
    // The list stays disabled until open, activated while logged in, or enableTopics enables it.
    topicList_->setEnabled(false);
    layout->addWidget(topicList_);

    auto* searchCaption = ui::plainLabel(QStringLiteral("         or Enter Search text..."), this);
    layout->addWidget(searchCaption);
    auto* search = new QHBoxLayout;
    searchButton_ = new QPushButton(QStringLiteral("<< Search for"), this);
    searchText_ = new QLineEdit(this);
    search->addWidget(searchButton_);
    search->addWidget(searchText_);
    layout->addLayout(search);

    resultSentence_ = ui::plainLabel(kFirstSentence, this);
    layout->addWidget(resultSentence_);
    resultList_ = new QListWidget(this);
    layout->addWidget(resultList_, 1);
    statusBar_ = new ui::PanelStatusBar(1, this);
    layout->addWidget(statusBar_);

    ui::openHelpOnRightClick(kit, *this,
                             {searchButton_, prompt_, resultSentence_, searchCaption, explanation, topicCaption,
                              resultList_, statusBar_, searchText_},
                             QString::fromLatin1(kHelpPage));

    // activated fires on each choice the user makes, even when the same topic is chosen again, so
    // that choice is re-sent too.
    connect(topicList_, &QComboBox::activated, this, &LocatorWindow::requestTopic);
    connect(searchButton_, &QPushButton::clicked, this, &LocatorWindow::requestSearch);

    ui::giveObjectNames({
        {explanation, "Label4"},
        {prompt_, "Label1"},
        {topicCaption, "Label5"},
        {topicList_, "cmbTopics"},
        {searchCaption, "Label3"},
        {searchButton_, "Command1"},
        {searchText_, "Text1"},
        {resultSentence_, "Label2"},
        {resultList_, "List1"},
        {statusBar_, "StatusBar1"},
    });
}

void LocatorWindow::load()
{
    // unload ends by calling load, so a closed window starts again at the same size and with an
    // emptied topic list.
    resize(platform::twips(kWidthTwips), platform::twips(kHeightTwips));
    topicList_->clear();
    if (session_.loggedIn())
        fillTopics();
}

void LocatorWindow::open()
{
    topicList_->setEnabled(true);
    hide();
    setWindowState(Qt::WindowNoState);
    show();
}

// The topic shown stays when it is still listed, so that an answer that arrives after
// the user came back to the window names the topic that was asked for.
void LocatorWindow::fillTopics()
{
    const QString shown = topicList_->currentText();
    topicList_->clear();
    // Topics are read up to the first empty entry, and nothing after it is shown.
    for (const QByteArray& topic : topics_) {
        if (topic.isEmpty())
            break;
        topicList_->addItem(fromCp1252(topic));
    }
    // If "Music" was shown and is still listed, it is selected again. Otherwise the list keeps the
    // first item, which the combo box selects when the first item is added.
    if (const int kept = topicList_->findText(shown); kept >= 0)
        topicList_->setCurrentIndex(kept);
}

void LocatorWindow::requestTopic()
{
    resultList_->clear();
    // Cleared for each new topic request, so a later noDataAtPlace is judged only against this
    // request's answer.
    summaryHasEntries_ = false;
    statusBar_->setPanelText(1, "Sending Query...");
    session_.sendTopicRequest(toCp1252(topicList_->currentText()));
}

void LocatorWindow::requestSearch()
{
    resultList_->clear();
    session_.sendSearchRequest(toCp1252(searchText_->text()));
}

QByteArray LocatorWindow::topicSentence(const QByteArray& count) const
{
    const QByteArray topic = toCp1252(topicList_->currentText());
    // The topic "Music" with count "3" gives "For the Topic = Music there are 3 webcams located at
    // these nodes. ".
    return "For the Topic = " + topic + " there are " + count + " webcams located at these nodes. ";
}

void LocatorWindow::showOutcome(const QByteArray& status, const QByteArray& sentence)
{
    statusBar_->setPanelText(1, status);
    resultSentence_->setText(fromCp1252(sentence));
}

void LocatorWindow::listEntries(const QList<QByteArray>& entries)
{
    resultList_->clear();
    for (const QByteArray& entry : entries)
        resultList_->addItem(fromCp1252(entry));
}

void LocatorWindow::showResult(ReflectorSession::LocatorOutcome outcome, const LocatorResult& result)
{
    using Outcome = ReflectorSession::LocatorOutcome;
    // The search field is read when the answer arrives, so the sentence names the text the field
    // holds now.
    const QByteArray search = toCp1252(searchText_->text());
    switch (outcome) {
    case Outcome::NoTopicResult: showOutcome("No Webcams for this Topic ...", topicSentence("0")); break;
    case Outcome::NoSearchResult:
        showOutcome("No Webcams Descriptions contain the Search String ...",
                    "For the Search String " + search + " there are 0 webcams located at these nodes. ");
        break;
    case Outcome::TopicResult:
        listEntries(result.entries);
        // Set only when the answer says more entries follow; a following noDataAtPlace then leaves
        // the sentence as it is.
        if (result.listsLaterEntries)
            summaryHasEntries_ = true;
        showOutcome("Webcam Data returned OK ...", topicSentence(result.count));
        break;
    case Outcome::SearchResult:
        listEntries(result.entries);
        showOutcome("Webcam Data returned OK ...",
                    "For the Search String = \"" + search + "\" there are " + result.count
                        + " webcams located at these nodes. ");
        break;
    }
}

void LocatorWindow::showNoDataAtPlace()
{
    // The sentence falls back to a count of 0 only while the window is open and the last topic
    // answer promised no later entries. The flag is cleared in every case, so the next
    // noDataAtPlace resets the sentence.
    if (!summaryHasEntries_ && summaryOpen_)
        resultSentence_->setText(fromCp1252(topicSentence("0")));
    summaryHasEntries_ = false;
}

void LocatorWindow::activated()
{
    if (!session_.loggedIn()) {
        prompt_->setText(kConnectionNeeded);
        topicList_->setEnabled(false);
    } else {
        topicList_->setEnabled(true);
        prompt_->setText(kChoosePrompt);
        fillTopics();
    }
    // Set only after the prompt and topics are refreshed; closing clears it again.
    summaryOpen_ = true;
}

void LocatorWindow::closing()
{
    summaryOpen_ = false;
}

void LocatorWindow::closed()
{
    unload();
}

void LocatorWindow::unload()
{
    // Every widget goes back to its starting text before load empties the topic list and refills
    // it only when logged in.
    searchText_->clear();
    resultList_->clear();
    prompt_->setText(kChoosePrompt);
    resultSentence_->setText(kFirstSentence);
    statusBar_->setPanelText(1, {});
    load();
}

void LocatorWindow::enableTopics()
{
    topicList_->setEnabled(true);
}

void LocatorWindow::clearTopics()
{
    topicList_->clear();
    topicList_->setEnabled(false);
}

void LocatorWindow::showStatus(const QByteArray& text)
{
    statusBar_->setPanelText(1, text);
}

// Each signal reaches the window through the locator slot, which is captured by reference. The
// connections use windows as their context, so they end when windows is destroyed.
void showSessionInLocator(ReflectorSession& session, ToolWindows& windows)
{
    using S = ReflectorSession;
    ui::WindowSlot<LocatorWindow>& locator = windows.locator;
    QObject::connect(
        &session, &S::locatorResult, &windows,
        [&locator](S::LocatorOutcome outcome, const LocatorResult& result) { locator().showResult(outcome, result); });
    QObject::connect(&session, &S::locatorStatus, &windows,
                     [&locator](const QByteArray& text) { locator().showStatus(text); });
    QObject::connect(&session, &S::noDataAtPlace, &windows, [&locator] { locator().showNoDataAtPlace(); });
}
