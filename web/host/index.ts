// The page's one way to the host: the command bridge and how to read its rejections, the local-file scheme, the seven
// native commands and the host services.
export { callHost, localFileUrl } from "./hostBridge";
export type { HostArgs } from "./hostBridge";
export { rejectionText } from "./rejectionText";
export {
  cleanupConversions,
  convertToWebp,
  generateThumbnail,
  listLocalPhotos,
  readLocalFile,
  rotatePhotoBunny,
  uploadToBunny,
} from "./nativeCommands";
export type {
  ConversionResult,
  FileEntry,
  StorageZoneAccess,
  StoredFileUpload,
  StoredPhotoRotation,
} from "./nativeCommands";
export { askOkCancel, findUpdate, installUpdate, pickFolder, restartApp } from "./hostServices";
export type { HostUpdate } from "./hostServices";
