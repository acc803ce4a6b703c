// Every request path of the upload workflow. Each identifier is encoded as one segment and each query value as a
// value, so an id taken from an answer cannot reach another route.
import { apiPath } from "../api";
import { PAGE_SIZE } from "./viewer/photoPages";

export const uploadPaths = {
  bibConfig: (eventId: string) => apiPath`/events/${eventId}/dorsal-config`,
  recognitionStatus: (eventId: string) => apiPath`/events/${eventId}/ocr-status`,
  albumPhotos: (albumId: string, page: number) =>
    apiPath`/photos/album/${albumId}/admin?page=${page}&pageSize=${PAGE_SIZE}`,
  photo: (photoId: string) => apiPath`/photos/${photoId}`,
};
