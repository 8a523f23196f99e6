// The baseline of bench_startup: the least Qt program with a window and a tree, which
// shows a window titled "Empty window with a tree" holding an empty tree and then
// waits in its event loop until it is ended.
#include <QApplication>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window with a tree"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QTreeWidget(&window));
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
