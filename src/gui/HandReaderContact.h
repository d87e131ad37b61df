#pragma once
// A hand reader is spoken to off the window's thread: the reader's session (an enrolment or the
// setup) is made on the worker, with the run's Ui, and contact runs on it there.

#include "gui/BackgroundRun.h"
#include "model/ReaderConnection.h"
#include "platform/Ui.h"
#include "readers/HandReaderProgramming.h"
#include "store/DBConnection.h"

namespace tessera::gui {

template <typename Session, typename Contact>
auto AtHandReader(Ui& ui, readers::HandReaderLink& link, clsDBConnection& connection,
                  const ReaderConnection& reader, const Contact& contact) {
    return RunInBackground(ui, [&](Ui& worker) {
        readers::HandReaderProgrammer programmer =
            readers::FacilityProgrammer(link, connection, worker);
        Session session(programmer, link, worker, reader);
        return contact(session);
    });
}

}  // namespace tessera::gui
