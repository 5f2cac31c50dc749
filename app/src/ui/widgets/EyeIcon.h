#pragma once

#include <QIcon>

// The eye at the end of a password input: crossed out while the password is masked, open while it
// is shown. Drawn in code so it follows the accent colour at any size.
class EyeIcon
{
public:
    static QIcon open();
    static QIcon crossed();

private:
    static QIcon draw(bool crossed);
};
