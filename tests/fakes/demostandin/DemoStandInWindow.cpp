#include "DemoStandInWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const StandIn& demoPlayer()
{
    static const StandIn player{QStringLiteral("Demo Player"),
                                QStringLiteral("Vistrel demo stand-in player: no media player is installed, so "
                                               "this window stands where the stream would play."),
                                QStringLiteral("Playing %1"), QStringLiteral("Started without a stream to play.")};
    return player;
}

const StandIn& demoBrowser()
{
    static const StandIn browser{QStringLiteral("Demo Browser"),
                                 QStringLiteral("Vistrel demo stand-in browser: no web browser is installed, so "
                                                "this window stands where the page would open."),
                                 QStringLiteral("Opening %1"), QStringLiteral("Started without a page to open.")};
    return browser;
}

DemoStandInWindow::DemoStandInWindow(const StandIn& standIn, const QStringList& arguments, QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(standIn.title);
    auto* heading = new QLabel(standIn.explanation, this);
    heading->setWordWrap(true);
    askedLabel_ =
        new QLabel(arguments.isEmpty() ? standIn.nothingAsked : standIn.asked.arg(arguments.join(u' ')), this);
    // The object name lets a test find this label with findChild.
    askedLabel_->setObjectName(QStringLiteral("askedLabel"));
    askedLabel_->setWordWrap(true);
    askedLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    // Closing the only window ends exec() in runStandIn, because an application quits by default
    // when its last window closes.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    // A stretch of 1 gives this label all the spare height, and the button stays at the bottom
    // right.
    layout->addWidget(askedLabel_, 1);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
    resize(420, 160);
}

int runStandIn(const StandIn& standIn, int argc, char** argv)
{
    QApplication app(argc, argv);
    DemoStandInWindow window(standIn, QApplication::arguments().mid(1));
    window.show();
    return QApplication::exec();
}
