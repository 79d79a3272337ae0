/*
 * Computes the vertex, normal, texture and index lists of a box, with or without chamfered edges.
 * The lists share one numbering: block vertex i of copy n is vertex 24 * n + i, and the index
 * builders rely on it to join faces, strips and corners. Build fills these lists only; it hands no
 * mesh to Filter. The order of the faces in the block must therefore stay the same in the
 * positions, normals and texture coordinates, and in the literal vertex numbers used by the strips
 * and corners.
 */
#include "presentation/geometry/BeveledBoxMesh.h"

#include <algorithm>
#include <array>

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/physics/BoxCollider.h"

namespace corvane {

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr int kFaceCount = 6;
constexpr int kFaceIndexCount = 36;
// Twelve edge strips of 6 indices make 72, and eight corner triangles of 3 make 24, which gives
// 96.
constexpr int kBevelIndexCount = 96;
constexpr int kSideRing = 16;  // block vertices of the four side faces, around which the strips wrap
constexpr int kCornerCopy = 4;
// Used as written rather than sqrt(3) / 4: the chamfer corner's apex in texture space.
constexpr float kCornerApexV = 0.433f;

// Top and bottom strips in block numbers, with the copy whose texture coordinates they use.
struct StripQuad {
    int copy;
    std::array<int, 4> quad;
};
// Copy 2 serves the strips beside the +X and -X faces, which run along z, and copy 3 those beside
// +Z and -Z, which run along x. The first entry joins top vertices 19 and 18 to +X vertices 2 and
// 1; with the base of 48 it uses 67, 66, 50 and 49.
constexpr std::array<StripQuad, 8> kHorizontalStrips{{
    {2, {19, 18, 2, 1}},
    {3, {18, 17, 6, 5}},
    {2, {17, 16, 10, 9}},
    {3, {16, 19, 14, 13}},
    {2, {23, 22, 0, 3}},
    {3, {20, 23, 4, 7}},
    {2, {21, 20, 8, 11}},
    {3, {22, 21, 12, 15}},
}};

void AppendQuad(std::vector<int>& indices, int base, const std::array<int, 4>& quad) {
    const int a = base + quad[0];
    const int b = base + quad[1];
    const int c = base + quad[2];
    const int d = base + quad[3];
    // The two triangles share the diagonal a to c. The four points must go round the quad in
    // order, because that direction decides which side faces outward.
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

template <class T>
std::vector<T> Repeat(const std::vector<T>& block, int copies) {
    std::vector<T> result;
    result.reserve(block.size() * static_cast<std::size_t>(copies));
    for (int copy = 0; copy < copies; ++copy) {
        result.insert(result.end(), block.begin(), block.end());
    }
    return result;
}

}  // namespace

Vector3 BeveledBoxMesh::Center() const {
    // The default extents span 0 to 1 on each axis, which gives a centre of 0.5 and a size of 1.
    return {(Extents.PositiveX - Extents.NegativeX) * 0.5f, (Extents.PositiveY - Extents.NegativeY) * 0.5f,
            (Extents.PositiveZ - Extents.NegativeZ) * 0.5f};
}

Vector3 BeveledBoxMesh::Size() const {
    return {Extents.PositiveX + Extents.NegativeX, Extents.PositiveY + Extents.NegativeY,
            Extents.PositiveZ + Extents.NegativeZ};
}

void BeveledBoxMesh::EnsureFilter() {
    if (!Filter) {
        Filter = GetComponent<platform::MeshFilter>();
    }
}

void BeveledBoxMesh::Validate() {
    Extents.Clamp();
}

void BeveledBoxMesh::Clear() {
    // Detached before it is destroyed, so the filter is not left holding a destroyed mesh. The
    // computed lists stay as they are.
    Filter->SetMesh(nullptr);
    if (GeneratedMesh) {
        platform::DestroyImmediate(GeneratedMesh);
    }
}

void BeveledBoxMesh::Build() {
    BuildVertices();
    BuildNormals();
    BuildUvs();
    // Without a bevel the neighbouring faces meet at the edges, so there is no gap for strips or
    // corners to fill.
    if (Bevel > 0.0f) {
        BuildBeveledIndices();
    } else {
        BuildIndices();
    }
}

void BeveledBoxMesh::FitCollider() {
    auto collider = Filter->gameObject()->GetComponent<platform::BoxCollider>();
    if (!collider) {
        return;
    }
    // Moving the centre up by half the extra height while the size grows by all of it keeps the
    // bottom in place. With the default box and an extra 0.5, the centre is at y 0.75 and the
    // height is 1.5, so it spans 0 to 1.5.
    collider->SetCenter(Center() + Vector3(0.0f, ColliderExtraHeight * 0.5f, 0.0f));
    collider->SetSize(Size() + Vector3(0.0f, ColliderExtraHeight, 0.0f));
}

int BeveledBoxMesh::Mod(int a, int b) {
    if (b == 0) {
        throw platform::ArgumentOutOfRangeError("BeveledBoxMesh.Mod: the divisor must not be 0");
    }
    if (b == -1) {
        return 0;  // every remainder is 0; INT_MIN % -1 would overflow
    }
    // The % operator keeps the sign of the dividend: -2 % 16 is -2, which is then raised to 14.
    const int remainder = a % b;
    return remainder < 0 ? remainder + b : remainder;
}

std::vector<Vector3> BeveledBoxMesh::BlockVertices() const {
    const float px = Extents.PositiveX;
    const float nx = -Extents.NegativeX;
    const float py = Extents.PositiveY;
    const float ny = -Extents.NegativeY;
    const float pz = Extents.PositiveZ;
    const float nz = -Extents.NegativeZ;
    const float b = Bevel;
    // Each face keeps its full distance on its own axis and is drawn in by the bevel on the other
    // two. On a side face the corners go bottom, top, top, bottom, so its last two lie next to the
    // first two of the following side; the vertical strips depend on this.
    return {
        {px, ny + b, nz + b}, {px, py - b, nz + b}, {px, py - b, pz - b}, {px, ny + b, pz - b},  // +X
        {px - b, ny + b, pz}, {px - b, py - b, pz}, {nx + b, py - b, pz}, {nx + b, ny + b, pz},  // +Z
        {nx, ny + b, pz - b}, {nx, py - b, pz - b}, {nx, py - b, nz + b}, {nx, ny + b, nz + b},  // -X
        {nx + b, ny + b, nz}, {nx + b, py - b, nz}, {px - b, py - b, nz}, {px - b, ny + b, nz},  // -Z
        {nx + b, py, nz + b}, {nx + b, py, pz - b}, {px - b, py, pz - b}, {px - b, py, nz + b},  // +Y
        {nx + b, ny, pz - b}, {nx + b, ny, nz + b}, {px - b, ny, nz + b}, {px - b, ny, pz - b},  // -Y
    };
}

void BeveledBoxMesh::BuildVertices() {
    Vertices = Repeat(BlockVertices(), kCopies);
}

void BeveledBoxMesh::BuildNormals() {
    static const std::array<Vector3, kFaceCount> kFaceNormals{
        Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0), Vector3(0, -1, 0),
    };
    std::vector<Vector3> block;
    block.reserve(kBlockSize);
    for (const Vector3& normal : kFaceNormals) {
        // Strips and corners reuse these face normals, so across a chamfer the normal blends from
        // one face to its neighbour.
        block.insert(block.end(), 4, normal);
    }
    Normals = Repeat(block, kCopies);
}

void BeveledBoxMesh::BuildUvs() {
    const float px = Extents.PositiveX;
    const float nx = Extents.NegativeX;
    const float py = Extents.PositiveY;
    const float ny = Extents.NegativeY;
    const float pz = Extents.PositiveZ;
    const float nz = Extents.NegativeZ;

    // Face coordinates are distances in the box's own units, taken to the full extents and not to
    // the inset corners. The texture thus keeps its density when the box grows.
    std::vector<Vector2> faces{
        {-nz, -ny}, {-nz, py}, {pz, py}, {pz, -ny},  // +X
        {-px, -ny}, {-px, py}, {nx, py}, {nx, -ny},  // +Z
        {-pz, -ny}, {-pz, py}, {nz, py}, {nz, -ny},  // -X
        {-nx, -ny}, {-nx, py}, {px, py}, {px, -ny},  // -Z
        {-nx, -nz}, {-nx, pz}, {px, pz}, {px, -nz},  // +Y
        {-nx, -pz}, {-nx, nz}, {px, nz}, {px, -pz},  // -Y
    };
    const std::vector<Vector2> sideVertical{{0.5f, -ny}, {0.5f, py}, {0, py}, {0, -ny}};
    std::vector<Vector2> verticalStrips;
    for (int side = 0; side < 4; ++side) {
        verticalStrips.insert(verticalStrips.end(), sideVertical.begin(), sideVertical.end());
    }
    // Copy 1 is used by the vertical strips alone, which touch no top or bottom vertex; these
    // zeros fill the copy up to 24 entries.
    verticalStrips.insert(verticalStrips.end(), 8, Vector2(0, 0));

    std::vector<Vector2> xEdgeStrips{
        {0, -nz},    {0, -nz},    {0, pz},     {0, pz},      // +X
        {0, -px},    {0, -px},    {0, nx},     {0, nx},      // +Z
        {0, -pz},    {0, -pz},    {0, nz},     {0, nz},      // -X
        {0, -nx},    {0, -nx},    {0, px},     {0, px},      // -Z
        {0.5f, nz},  {0.5f, -pz}, {0.5f, pz},  {0.5f, -nz},  // +Y
        {0.5f, -pz}, {0.5f, nz},  {0.5f, -nz}, {0.5f, pz},   // -Y
    };
    // The side faces' values are the same for both edge directions; the caps run along the other axis.
    std::vector<Vector2> zEdgeStrips = xEdgeStrips;
    const std::vector<Vector2> zEdgeCaps{
        {0.5f, -nx}, {0.5f, nx},  {0.5f, -px}, {0.5f, px},   // +Y
        {0.5f, nx},  {0.5f, -nx}, {0.5f, px},  {0.5f, -px},  // -Y
    };
    // Entry 16 is where the top and bottom faces begin, after the four side faces.
    std::copy(zEdgeCaps.begin(), zEdgeCaps.end(), zEdgeStrips.begin() + 16);
    std::vector<Vector2> corners;
    for (int side = 0; side < 4; ++side) {
        corners.insert(corners.end(), {{0.5f, 0}, {0.5f, 0}, {1, 0}, {1, 0}});
    }
    // The top or bottom vertex of a corner triangle is its apex. With the side values it forms
    // (0.5, 0), (1, 0) and (0.75, 0.433), an equilateral triangle.
    corners.insert(corners.end(), 8, Vector2(0.75f, kCornerApexV));

    for (Vector2& uv : faces) {
        uv.x = (uv.x + (UvOffset.x + 1.0f)) * UvScale.x;
        uv.y = (uv.y + (UvOffset.y + 1.0f)) * UvScale.y;
    }
    // Only the coordinate along the strip is scaled. The one across it stays between 0 and 0.5,
    // and the corners, which use 0.5 to 1, are left out.
    for (auto* strips : {&verticalStrips, &xEdgeStrips, &zEdgeStrips}) {
        for (Vector2& uv : *strips) {
            uv.y = (uv.y + 0.5f) * BevelUvScale;
        }
    }

    std::vector<Vector2> uvs;
    uvs.reserve(static_cast<std::size_t>(kBlockSize) * kCopies);
    // This order is what gives the copies their numbers 0 to 4, so it must match the bases used
    // for the indices.
    for (const auto* copy : {&faces, &verticalStrips, &xEdgeStrips, &zEdgeStrips, &corners}) {
        uvs.insert(uvs.end(), copy->begin(), copy->end());
    }
    Uvs = std::move(uvs);
}

void BeveledBoxMesh::BuildIndices() {
    FaceIndices = {};
    FaceIndices.reserve(kFaceIndexCount);
    AddFaceIndices();
    // A chamfer from an earlier build would describe triangles this box no longer has.
    BevelIndices = {};
}

void BeveledBoxMesh::BuildBeveledIndices() {
    FaceIndices = {};
    FaceIndices.reserve(kBevelIndexCount);
    AddFaceIndices();
    // Strips come before corners, because the strip step empties BevelIndices and the corner step
    // appends to it.
    AddBevelStripIndices();
    AddBevelCornerIndices();
}

void BeveledBoxMesh::AddFaceIndices() {
    for (int face = 0; face < kFaceCount; ++face) {
        AppendQuad(FaceIndices, 4 * face, {0, 1, 2, 3});
    }
}

void BeveledBoxMesh::AddBevelStripIndices() {
    BevelIndices = {};
    BevelIndices.reserve(kBevelIndexCount);
    for (int k = 0; k < 4; ++k) {
        // Joins the trailing edge of side k to the leading edge of the next. The wrap closes the
        // ring: k = 3 gives 15, 14, 1 and 0, which become 39, 38, 25 and 24 in copy 1.
        AppendQuad(BevelIndices, kBlockSize * 1,
                   {4 * k + 3, 4 * k + 2, Mod(4 * k + 5, kSideRing), Mod(4 * k + 4, kSideRing)});
    }
    for (const StripQuad& strip : kHorizontalStrips) {
        AppendQuad(BevelIndices, kBlockSize * strip.copy, strip.quad);
    }
}

void BeveledBoxMesh::AddBevelCornerIndices() {
    std::vector<int> corners;
    corners.reserve(24);
    for (int i = 0; i < 4; ++i) {
        // Top corners, each taking one vertex from two neighbouring sides and one from the top.
        // For i = 0 these are 14, 19 and 1, which become 110, 115 and 97 in copy 4.
        corners.insert(corners.end(), {Mod(4 * i - 2, kSideRing), 19 - i, 4 * i + 1});
    }
    for (int i = 0; i < 4; ++i) {
        // Bottom corners follow the same pattern: i = 0 gives 15, 0 and 22, and the last term runs
        // through 22, 23, 20 and 21.
        corners.insert(corners.end(), {Mod(4 * i - 1, kSideRing), 4 * i, 20 + (i + 2) % 4});
    }
    for (int& index : corners) {
        index += kBlockSize * kCornerCopy;
    }
    BevelIndices.insert(BevelIndices.end(), corners.begin(), corners.end());
}

}  // namespace corvane
