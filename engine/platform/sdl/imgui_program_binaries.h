#pragma once
// While one of these lives, the shader program Dear ImGui's GL backend builds links through a
// store of program binaries (engine/render/gles3/program_binaries.h): the backend's shader
// calls are routed through imgui_impl_gles3.cpp, which keeps the sources, defers the compile to
// the link and, at the link, gives the program the kept binary when there is one. A start whose
// every program comes from binaries never starts the driver's shader compiler.
namespace eng {

class ProgramBinaries;

class ImGuiProgramBinaries {
public:
    explicit ImGuiProgramBinaries(ProgramBinaries* store);
    ~ImGuiProgramBinaries();
    ImGuiProgramBinaries(const ImGuiProgramBinaries&) = delete;
    ImGuiProgramBinaries& operator=(const ImGuiProgramBinaries&) = delete;
};

} // namespace eng
