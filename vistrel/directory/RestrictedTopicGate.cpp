/*
 * Gates text behind a password: text that isRestrictedTopic does not flag for the topics passes at
 * once. Otherwise the user is prompted, and only an answer equal to the password passes. A wrong
 * answer brings a refusal box and false.
 */
#include "directory/RestrictedTopicGate.h"

#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "tools/OptionsWindow.h"
#include "tools/RestrictedTopicChoices.h"

bool restrictedTopicAllows(const QByteArray& text, const QList<QByteArray>& topics, const QByteArray& password)
{
    if (!isRestrictedTopic(text, topics))
        return true;
    const QString answer =
        platform::dialogs().inputBox(QStringLiteral("This Topic has restricted access please type Password..."),
                                     QStringLiteral("Restricted Access"));
    // Compared as typed: a character the program's texts cannot hold matches nothing.
    if (answer == platform::fromCp1252(password))
        return true;
    platform::dialogs().messageBox(QStringLiteral("Password incorrect...Access denied..."));
    return false;
}

bool passesRestrictedTopicCheck(OptionsWindow& options, const QByteArray& text)
{
    // The topics and password are read from the options at each call, so a change there counts
    // from the next check.
    return restrictedTopicAllows(text, options.restrictedTopics(), options.restrictedPassword());
}
