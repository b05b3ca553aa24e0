-- Insurance companies ("Insurance") and working companies ("Working").
-- AccountCode is the company's own account: a HeadCode (insurer) or a
-- LedCode (working company), held as text. InsuranceID 0: no insurer.
CREATE TABLE `insurance` (
  `CompanyID`      INT          NOT NULL,
  `CompanyName`    VARCHAR(100) NOT NULL,
  `CompanyType`    VARCHAR(10)  NOT NULL,
  `companyaddress` VARCHAR(200) NOT NULL,
  `tel`            VARCHAR(30)  NULL,
  `InsuranceID`    INT          NOT NULL DEFAULT 0,
  `AccountCode`    VARCHAR(15)  NOT NULL,
  PRIMARY KEY (`CompanyID`),
  KEY `ix_insurance_type` (`CompanyType`),
  KEY `ix_insurance_accountcode` (`AccountCode`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
