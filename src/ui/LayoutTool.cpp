// marroway-layout: prints the windows' layout table, the key table and the
// colours a test looks for as JSON, for the end-to-end tests, the package
// test and the manual's key table.
//   marroway-layout
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <cstdio>

#include "ui/view/Keys.h"
#include "ui/view/Layout.h"
#include "ui/view/Palette.h"

using namespace marroway;

namespace {
// Red, green and blue from 0 to 255; the alpha of the colour is left out.
QJsonArray rgb(const QColor& c) {
    return QJsonArray{c.red(), c.green(), c.blue()};
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The tool takes no arguments. The usage goes to stderr with exit status 2, so a caller that
    // reads stdout gets the JSON or nothing.
    if (argc > 1) {
        std::fprintf(stderr, "usage: marroway-layout\n  prints the windows' controls and the keys as JSON\n");
        return 2;
    }
    QJsonObject windows;
    for (const Layout::Entry& e : Layout::entries()) {
        const QString window = QString::fromStdString(e.window);
        // toObject() gives a copy, empty for a window met for the first time, so the entries of
        // one window need not stand together in the table.
        QJsonObject controls = windows.value(window).toObject();
        controls.insert(QString::fromStdString(e.name),
                        QJsonArray{e.rect.x(), e.rect.y(), e.rect.width(), e.rect.height()});
        // Puts the grown copy back, without which the new control would be lost. A name repeated
        // within a window keeps its last rectangle.
        windows.insert(window, controls);
    }
    // An array keeps the order of the command table, whereas a QJsonObject such as windows sorts
    // by name.
    QJsonArray keys;
    for (const Keys::Command& c : Keys::table()) {
        QJsonArray presses;
        for (const Keys::KeyPress& k : c.keys) {
            // Presses not marked as named are skipped, so this list can be shorter than c.keys or
            // empty. The portable form is not translated and reads the same under every language.
            if (k.named) presses.append(QKeySequence(k.key).toString(QKeySequence::PortableText));
        }
        keys.append(QJsonObject{
            {QStringLiteral("screen"), Keys::screenName(c.screen)},
            {QStringLiteral("keys"), presses},
            {QStringLiteral("names"), Keys::keyNames(c, QStringLiteral(", "), QStringLiteral(", "))},
            {QStringLiteral("does"), QString::fromUtf8(c.manual)},
        });
    }
    const QJsonObject all{
        {QStringLiteral("display"), QJsonObject{{QStringLiteral("width"), Layout::kDisplay.width()},
                                                {QStringLiteral("height"), Layout::kDisplay.height()}}},
        {QStringLiteral("units"),
         QStringLiteral("x, y, width, height in display pixels; frmMenu in the menu's own pixels, "
                        "scaled with the display and never below 1")},
        {QStringLiteral("windows"), windows},
        {QStringLiteral("colours"), QJsonObject{{QStringLiteral("olive"), rgb(Palette::kOlive)},
                                                {QStringLiteral("black"), rgb(Palette::kBlack)}}},
        {QStringLiteral("keys"), keys},
    };
    const QByteArray json = QJsonDocument(all).toJson();
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return 0;
}
