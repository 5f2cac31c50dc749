/*
 * Holds the checks behind the admin forms. Each walks its texts in a fixed order and returns the
 * first rule that fails as a dialog Notice. The short-username and short-password notices are
 * shared by both checks, so both forms word them the same.
 */
#include "controllers/AdminFormRules.h"

namespace {

Notice usernameShort()
{
    return Notice::dialog(QStringLiteral("Username is short"),
                          QStringLiteral("Username must be atleast 4 character long!"));
}

Notice passwordShort()
{
    return Notice::dialog(QStringLiteral("Password is short"),
                          QStringLiteral("Password must be atleast 4 character long!"));
}

} // namespace

qsizetype AdminFormRules::characters(const QString& text)
{
    // toUcs4 joins surrogate pairs into single code points, so "ab😀" counts three characters and
    // is still short.
    return text.toUcs4().size();
}

std::optional<Notice> AdminFormRules::newAdminProblem(const QString& name, const QString& username,
                                                      const QString& password)
{
    // Emptiness is checked before length, so an empty field gets its own title rather than the
    // short message.
    if (name.isEmpty())
        return Notice::dialog(QStringLiteral("Name is Empty"), QStringLiteral("Name cannot be empty!"));
    if (isShort(name))
        return Notice::dialog(QStringLiteral("Name is short"),
                              QStringLiteral("Name must be atleast 4 character long!"));
    if (username.isEmpty())
        return Notice::dialog(QStringLiteral("Username is Empty"), QStringLiteral("Username cannot be empty!"));
    if (isShort(username))
        return usernameShort();
    if (password.isEmpty())
        return Notice::dialog(QStringLiteral("Password is empty"), QStringLiteral("password cannot be empty!"));
    if (isShort(password))
        return passwordShort();
    return std::nullopt;
}

std::optional<Notice> AdminFormRules::credentialsProblem(const QString& previousUsername,
                                                         const QString& previousPassword, const QString& newUsername,
                                                         const QString& newPassword)
{
    // Any empty field, checked in this order, gives one general notice that does not say which
    // field is empty.
    for (const QString& text : {previousUsername, previousPassword, newUsername, newPassword})
        if (text.isEmpty())
            return Notice::dialog(QStringLiteral("Fill All Fields"), QStringLiteral("Fields cannot be empty"));
    // The previous texts get no length rule, so an old three-character username can still be
    // entered.
    if (isShort(newUsername))
        return usernameShort();
    if (isShort(newPassword))
        return passwordShort();
    return std::nullopt;
}
