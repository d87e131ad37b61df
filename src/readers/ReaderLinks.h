#pragma once
// The two on-line links a program talks through: the hand readers' and the terminals'.

namespace tessera::readers {

class HandReaderLink;
class TerminalLink;

struct ReaderLinks {
    HandReaderLink& handReaders;
    TerminalLink& terminals;
};

}  // namespace tessera::readers
