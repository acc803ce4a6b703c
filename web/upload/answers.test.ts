import { always, describeAnswerEdges } from "../testing/answerEdges";
import { fetchAlbumPhotos, fetchBibConfig, fetchRecognitionStatus, fetchStorageSettings } from "./api";
import type { AlbumPhotoPage, RecognitionStatus } from "./types";

const missingText = { null: "", missing: "" };

// What a field turned null, into a text or missing reads as where the contract gives it a default or lets it be
// null; every other such field fails the call.
await describeAnswerEdges(
  "upload",
  {
    // The photos' fields are read back into their wire names, so the table below speaks the contract's.
    "GET /api/events/{id}/ocr-status": {
      call: () => fetchRecognitionStatus("evt-1"),
      read: (answer) => {
        const status = answer as RecognitionStatus;
        const photos = status.photos.map(({ bibNumbers, status: ocrStatus }) => ({
          dorsalNumbers: bibNumbers,
          ...(ocrStatus === undefined ? {} : { ocrStatus }),
        }));
        return { ...status, photos };
      },
    },
    "GET /api/events/{id}/dorsal-config": { call: () => fetchBibConfig("evt-1"), read: (config) => ({ config }) },
    "GET /api/photos/album/{albumId}/admin": {
      call: () => fetchAlbumPhotos("alb-1", 3),
      read: (answer) => {
        const page = answer as AlbumPhotoPage;
        return {
          ...page,
          data: page.data.map(({ bibNumbers, ...photo }) => ({ ...photo, dorsalNumbers: bibNumbers })),
        };
      },
    },
    "GET /api/settings": { call: () => fetchStorageSettings() },
  },
  {
    // A missing list of photos, or of a photo's numbers, is none; a photo's status may be absent.
    "GET /api/events/{id}/ocr-status": {
      "$.photos": always([]),
      "$.photos[].dorsalNumbers": always([]),
      "$.photos[].ocrStatus": { missing: undefined },
    },
    // No configuration yet; a missing length is 3, missing templates or references are none.
    "GET /api/events/{id}/dorsal-config": {
      "$.config": { null: null },
      "$.config.expected_digits": always(3),
      "$.config.plantillas": always({}),
      ...Object.fromEntries([..."0123456789"].map((digit) => [`$.config.plantillas.${digit}`, { missing: undefined }])),
      "$.config.referencias": always([]),
    },
    // A source's name may be none; a missing list of numbers is none.
    "GET /api/photos/album/{albumId}/admin": {
      "$.data[].originalFilename": { null: null, missing: null },
      "$.data[].dorsalNumbers": always([]),
    },
    // An empty zone or password is no settings, an empty endpoint the service's own; the number may be empty.
    "GET /api/settings": {
      "$.bunnyStorageZone": missingText,
      "$.bunnyStoragePassword": missingText,
      "$.bunnyStorageEndpoint": missingText,
      "$.whatsappNumber": missingText,
    },
  },
);
