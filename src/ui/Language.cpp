// The game's language: the choice, the translations, and messages said in it.
#include "ui/Language.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>
#include <memory>

#include "platform/Ports.h"

namespace marroway::Language {

namespace {
// Qt's own texts on the buttons of the game's message boxes, translated with the game's.
[[maybe_unused]] constexpr const char* kQtButtons[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Retry"),
};

// Qt does not take ownership of an installed translator, so this static holds it for as long as it
// is in use.
std::unique_ptr<QTranslator>& translator() {
    static std::unique_ptr<QTranslator> t;
    return t;
}
QString& installed() {
    static QString code = QStringLiteral("en");
    return code;
}
// Not owned. Null means that a choice is held in memory only.
SettingsStore*& choiceStore() {
    static SettingsStore* store = nullptr;
    return store;
}
// What the player chose, which can be "system"; installed() holds the language code actually in
// use.
QString& heldChoice() {
    static QString c = QString::fromLatin1(kSystem);
    return c;
}

// "de_AT.UTF-8@euro" -> "de"; empty when the game does not speak it.
QString spokenOf(const QString& locale) {
    // Each cut leaves a name without its separator as it is, so "de", "de.UTF-8" and "de@euro" all
    // give "de". The comparison is case-sensitive, and "C.UTF-8" becomes "C", which is not spoken.
    const QString code = locale.section(QLatin1Char('_'), 0, 0)
                             .section(QLatin1Char('.'), 0, 0)
                             .section(QLatin1Char('@'), 0, 0);
    for (const Spoken& s : spoken())
        if (code == QLatin1String(s.code)) return code;
    return {};
}
// A full locale such as "de_AT" passes too, since it shortens to "de"; resolve shortens it again
// before use.
bool known(const QString& choice) {
    return choice == QLatin1String(kSystem) || !spokenOf(choice).isEmpty();
}
}  // namespace

const std::vector<Spoken>& spoken() {
    // A language added here also needs its marroway_<code>.qm among the program's resources, or
    // install returns false for it.
    static const std::vector<Spoken> all = {{"en", "English"}, {"de", "Deutsch"}, {"es", "Español"}};
    return all;
}

QString fromEnvironment() {
    // LANGUAGE is a list, the first language the game speaks wins; the others name one locale.
    const QString list = qEnvironmentVariable("LANGUAGE");
    // With "fr:es:de" the result is "es": French is passed over and the list's order decides.
    for (const QString& entry : list.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (const QString code = spokenOf(entry); !code.isEmpty()) return code;
    // A list that names no spoken language ends the search in English; LC_ALL and the rest are not
    // asked.
    if (!list.isEmpty()) return QStringLiteral("en");
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString locale = qEnvironmentVariable(name);
        if (locale.isEmpty()) continue;
        const QString code = spokenOf(locale);
        // The first variable that is not empty decides, even when its language is not spoken:
        // LC_ALL=fr_FR with LANG=de_DE gives "en".
        return code.isEmpty() ? QStringLiteral("en") : code;
    }
    return QStringLiteral("en");
}

QString storedChoice(SettingsStore& store) {
    const auto value = store.read(kApp, kSection, kKey);
    // Two cases fall back to "system": the read failed, or it succeeded and found no value.
    if (!value || !value.value()) return QString::fromLatin1(kSystem);
    const QString choice = QString::fromStdString(*value.value());
    return known(choice) ? choice : QString::fromLatin1(kSystem);
}

QString resolve(const QString& choice) {
    if (choice == QLatin1String(kSystem)) return fromEnvironment();
    const QString code = spokenOf(choice);
    return code.isEmpty() ? QStringLiteral("en") : code;
}

bool install(const QString& code) {
    if (translator()) {
        QCoreApplication::removeTranslator(translator().get());
        translator().reset();
    }
    // English is recorded before the load is tried, so after a failure current() still matches
    // what is shown, the old translator being gone already.
    installed() = QStringLiteral("en");
    if (code == QLatin1String("en")) return true;
    auto t = std::make_unique<QTranslator>();
    if (!t->load(QStringLiteral(":/i18n/marroway_") + code + QStringLiteral(".qm"))) return false;
    QCoreApplication::installTranslator(t.get());
    // Moving the unique_ptr leaves the translator at the same address, so the pointer given to Qt
    // stays valid.
    translator() = std::move(t);
    installed() = code;
    return true;
}

QString current() {
    return installed();
}

void keepChoiceIn(SettingsStore* store) {
    // With null only the pointer is cleared; the held choice stays readable through choice().
    choiceStore() = store;
    if (store) heldChoice() = storedChoice(*store);
}

QString choice() {
    return heldChoice();
}

StoreResult<> choose(const QString& choice) {
    if (!known(choice))
        return StoreError{StoreError::Kind::Failed, std::string(kKey), "", 0, choice.toStdString()};
    // Held before the write, so choice() returns the new value even when the store reports an
    // error. An unknown choice was refused above and changes nothing.
    heldChoice() = choice;
    if (!choiceStore()) return {};
    return choiceStore()->write(kApp, kSection, kKey, choice.toStdString());
}

QString say(const Message& message) {
    if (message.id == MessageId::Text) return QString::fromStdString(message.text);
    if (message.id == MessageId::Caption) return caption(message.text, kCaptionContext);
    const std::string_view english = englishTemplate(message.id);
    const QString text = QCoreApplication::translate(kMessageContext, std::string(english).c_str());
    // The arguments go in in one pass, so that a file name holding "%1" stays as it is.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only % followed by 1 to 9 is a placeholder; any other %, or one at the very end, is
        // copied as it stands. "%12" reads as %1 followed by the character 2.
        if (c == QLatin1Char('%') && i + 1 < text.size() && text[i + 1] >= QLatin1Char('1') &&
            text[i + 1] <= QLatin1Char('9')) {
            const auto n = static_cast<size_t>(text[i + 1].unicode() - '1');
            // Arguments are messages themselves, so each is said in the installed language by
            // recursion. %2 gives n = 1; with only one argument nothing is put in and the
            // placeholder disappears.
            if (n < message.args.size()) out += say(message.args[n]);
            ++i;
            continue;
        }
        out += c;
    }
    // Done after the arguments are in, so the first letter is lowered even when it came from an
    // argument.
    if (message.id == MessageId::LowerFirst && !out.isEmpty()) out[0] = out[0].toLower();
    return out;
}

QString caption(std::string_view english, const char* context) {
    // Without a translation for this context Qt returns the English text. The copy supplies the
    // ending zero that a string_view need not have.
    return QCoreApplication::translate(context, std::string(english).c_str());
}

}  // namespace marroway::Language
