// Each DLL brings its own C++ runtime, which sets some 70 KB aside for throwing when memory is short and never frees
// them by itself. A DLL that is loaded and freed again and again has to ask for that.

namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace {

const struct FreeAtUnload
{
    ~FreeAtUnload() { __gnu_cxx::__freeres(); }
} freeAtUnload;

} // namespace
