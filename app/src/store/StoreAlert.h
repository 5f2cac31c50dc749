#pragma once

#include <QString>

#include <functional>

// A store failure the person at the desk must hear of: a box that can no longer be written, and
// every write refused because of it. The store prints the line; the program shows it (the
// message dialog) through the handler it sets at start-up.
class StoreAlert
{
public:
    using Handler = std::function<void(const QString& message)>;

    // Returns the previous handler; an empty one only prints.
    static Handler setHandler(Handler handler);
    static void raise(const QString& message);
};
