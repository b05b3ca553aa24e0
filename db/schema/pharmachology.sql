-- Pharmacology notes, one row per generic name.
-- The window reads the twelve texts by position (third to fourteenth column):
-- keep this column order. GenericName is never written by the window.
-- Each text must hold 65535 characters, hence MEDIUMTEXT.
CREATE TABLE `pharmachology` (
  `GenericId` VARCHAR(15) NOT NULL,
  `GenericName` VARCHAR(50) DEFAULT NULL,
  `GenInformation` MEDIUMTEXT DEFAULT NULL,
  `PharmacoKinetics` MEDIUMTEXT DEFAULT NULL,
  `AdverseEffects` MEDIUMTEXT DEFAULT NULL,
  `ControlIndications` MEDIUMTEXT DEFAULT NULL,
  `SpecialPrecautions` MEDIUMTEXT DEFAULT NULL,
  `BreastFeeding` MEDIUMTEXT DEFAULT NULL,
  `Pregnency` MEDIUMTEXT DEFAULT NULL,
  `Elderly` MEDIUMTEXT DEFAULT NULL,
  `Indications` MEDIUMTEXT DEFAULT NULL,
  `Interactions` MEDIUMTEXT DEFAULT NULL,
  `Dosage` MEDIUMTEXT DEFAULT NULL,
  `MechanismOfAction` MEDIUMTEXT DEFAULT NULL,
  PRIMARY KEY (`GenericId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
