// A child window whose selection the main window's Copy command can take.
#pragma once

#include <QString>

namespace qarn {

class ICopySource {
public:
    virtual ~ICopySource() = default;
    virtual QString CopySelectedText() = 0;
};

}  // namespace qarn
