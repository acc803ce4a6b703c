// Small pieces of the page the features share: texts that keep to their box. Nothing here knows the app.
export { EmailText } from "./EmailText";
export { OneLineText } from "./OneLineText";
