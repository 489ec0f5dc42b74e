// A mesh on the GPU: vertex array, vertex and index buffers, drawn as indexed triangles.
#pragma once

#include "render/gl.h"
#include "render/mesh_data.h"

namespace ps {

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void draw() const;

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace ps
