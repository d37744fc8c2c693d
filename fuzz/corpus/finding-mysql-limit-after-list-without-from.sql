SELECT 
  `A`.`X`
FM
 
LIMIT 3