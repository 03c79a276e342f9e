#include "core/file_error.h"

#include <cerrno>
#include <cstring>

namespace ziwei::core {

std::string DescribeSystemError(int code) {
  const char* chinese = nullptr;
  switch (code) {
    case ENOENT: chinese = "找不到文件或文件夹"; break;
    case ENOTDIR: chinese = "路径中有一项不是文件夹"; break;
    case EISDIR: chinese = "这是一个文件夹，不是文件"; break;
    case EACCES:
    case EPERM: chinese = "没有访问权限"; break;
    case EROFS: chinese = "只读文件系统，不能写入"; break;
    case ENOSPC: chinese = "磁盘空间不足"; break;
#ifdef EDQUOT
    case EDQUOT: chinese = "超出磁盘配额"; break;
#endif
    case EFBIG: chinese = "文件太大"; break;
    case ENAMETOOLONG: chinese = "文件名太长"; break;
    case EINVAL: chinese = "文件名无效"; break;
    case EEXIST: chinese = "文件已经存在"; break;
    case EMFILE:
    case ENFILE: chinese = "打开的文件太多"; break;
    case EIO: chinese = "读写设备出错"; break;
    case EBUSY: chinese = "文件正被占用"; break;
#ifdef ETXTBSY
    case ETXTBSY: chinese = "文件正被占用"; break;
#endif
#ifdef ELOOP
    case ELOOP: chinese = "符号链接层次太多"; break;
#endif
    case EILSEQ: chinese = "文件内容不是有效的 GB18030（GBK）文本"; break;
    default: break;
  }
  std::string system = std::strerror(code);
  if (!chinese) return system;
  return std::string(chinese) + "（" + system + "）";
}

std::string PathText(const std::filesystem::path& path) {
  auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

FileError MakeFileError(FileOperation op, int code, const std::filesystem::path& path) {
  FileError e;
  e.operation = op;
  e.code = code;
  e.description = DescribeSystemError(code);
  e.path = path;
  return e;
}

std::string FileError::Message() const {
  std::string head = operation == FileOperation::Read ? "无法读取文件：" : "无法保存文件：";
  return head + "\n" + PathText(path) + "\n\n" + description;
}

}  // namespace ziwei::core
