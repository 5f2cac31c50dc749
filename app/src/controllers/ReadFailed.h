#pragma once

#include <exception>

// A read behind a report that failed after the operator was told why (a dialog or snackbar): the
// screen shows no figures, counts or marks from it, and says nothing more.
class ReadFailed : public std::exception
{
public:
    const char* what() const noexcept override { return "the read failed and the operator was told"; }
};
