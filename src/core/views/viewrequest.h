#pragma once

#include "core/views/viewhistory.h"

#include <QString>

namespace Pictora {

// A view some part of the window wants on the card grid: a game, a set, a favourite collection or
// one of my sets, by the key the history keeps for it.
struct ViewRequest {
    enum class History {
        Record,  // the view on screen goes into the history first
        Skip,
    };

    int kind = ViewSet;
    QString key;
    History history = History::Record;
    // Built again even when it is the view on screen, for contents that changed.
    bool force = false;

    static ViewRequest game(const QString &gameId) { return {ViewGame, gameId}; }
    static ViewRequest set(const QString &caption) { return {ViewSet, caption}; }
    static ViewRequest collection(int index) { return {ViewCollection, QString::number(index)}; }
    static ViewRequest userSet(int index) { return {ViewUserSet, QString::number(index)}; }

    // The same view, shown again in place: not recorded, built anew.
    ViewRequest rebuilt() const
    {
        ViewRequest again = *this;
        again.history = History::Skip;
        again.force = true;
        return again;
    }
};

}  // namespace Pictora
