/*
 * Keeps the installed graph in an atomic pointer; replacing it deletes nothing.
 */
#include "analysis/tables/ITableGraph.h"

#include <atomic>

namespace {
std::atomic<ITableGraph*> s_graph{nullptr};
} // namespace

ITableGraph* GetTableGraph() { return s_graph.load(); }

ITableGraph* SetTableGraph(ITableGraph* graph) { return s_graph.exchange(graph); }
