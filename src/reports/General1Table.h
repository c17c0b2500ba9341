#pragma once

namespace cnorda {

class Database;

// The work rows of the label prints and the company-wise stock report live
// in a table of this connection only: a temporary General1 of the same
// columns, which hides the shared table of that name on this connection.
// Workstations never see each other's rows, writing them takes no write
// lock on the shared file, and the statements that read General1 (the
// report command CompGr) read it unchanged.
namespace General1Table {

// Makes the connection's own General1 when it has none yet (a connection
// opened again, on another file too, starts without one). Call before
// every use. Throws DbError.
void prepare(const Database &db);

} // namespace General1Table
} // namespace cnorda
