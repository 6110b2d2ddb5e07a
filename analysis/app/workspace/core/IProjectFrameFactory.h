#pragma once
// The frames the projects live in: the workspace's project list asks for one when a
// project joins and destroys it once the project is closed. The shell makes the hidden
// frames that hold each project's first view (CHiddenFrame); without a factory the
// projects have no frame, as in the workspace's own tests.
#include <memory>

class CVantoraDoc;

class IProjectFrame {
public:
    virtual ~IProjectFrame() = default;
};

class IProjectFrameFactory {
public:
    virtual ~IProjectFrameFactory() = default;
    virtual std::unique_ptr<IProjectFrame> CreateFrame(CVantoraDoc& doc) = 0;
};
